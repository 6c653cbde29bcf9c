/*
 * Settles which names a routed record may carry and what it holds at first, and picks out records
 * by their UI mode.
 */
#include "diagrouting/attributes.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace diagrouting::intf {

using Names = utils::AttributeNames;

bool TesselMessagingAttribPolicy::isValidAttribute(std::u16string_view name) const {
  // A name added to AttributeNames must be added here too, or the policy rejects it.
  static constexpr std::array kNames = {
      Names::Severity(),  Names::Message(),   Names::UIOrigin(),   Names::MessageId(), Names::Stage(),
      Names::StageId(),   Names::Causes(),    Names::Category(),   Names::Objects(),   Names::Stack(),
      Names::Component(), Names::Callbacks(), Names::StageState(), Names::ModelName()};
  return std::ranges::find(kNames, name) != kNames.end();
}

std::shared_ptr<MessageRecordUC> TesselMessagingAttribPolicy::getDefaultAttribList() const {
  auto record = std::make_shared<MessageRecordUC>();
  record->setAttrVal(Names::Severity(), 0);
  record->setAttrVal(Names::UIOrigin(), false);
  // An explicit std::u16string, the type under which the command line reads the message back.
  record->setAttrVal(Names::Message(), std::u16string());
  return record;
}

bool MessageOriginFilter::operator()(MessageRecordDataUC const& record) const {
  return record.valueOr(Names::UIOrigin(), false) == uiMode_;
}

}  // namespace diagrouting::intf
