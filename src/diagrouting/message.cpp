#include "diagrouting/message.hpp"

#include "diagrouting/diagnostic_items.hpp"
#include "platform/engine/text.hpp"

namespace diagrouting::intf {
namespace {

std::optional<bool> flagMetaData(tssvDiagnosticImpl const* diagnostic, std::u16string const& key) {
  tssv::MetaData const* const value = tssv::GetMetaDataFromLastDiagnostic(diagnostic, key);
  if (auto const* const number = std::get_if<std::int64_t>(value)) return *number != 0;
  return std::nullopt;
}

std::optional<std::u16string> textMetaData(tssvDiagnosticImpl const* diagnostic, std::u16string const& key) {
  tssv::MetaData const* const value = tssv::GetMetaDataFromLastDiagnostic(diagnostic, key);
  if (auto const* const text = std::get_if<std::u16string>(value)) return *text;
  if (auto const* const narrow = std::get_if<std::string>(value)) return fl::i18n::to_ustring(*narrow);
  return std::nullopt;
}

}  // namespace

MVMessage::MVMessage(Severity severity, std::u16string const& message, std::u16string const& messageId)
    : MVMessageBase(severity) {
  items_.push_back(std::make_shared<utils::MVMessageData>(message, messageId));
}

MVMessage::MVMessage(Severity severity, resource_core::BaseMsgID const& id)
    : MVMessage(severity, tssvGetMessageFromMessageIDAsUString(id, true), getFullCatalogKey(id)) {}

MVMessage::MVMessage(Severity severity, tssvDiagnosticImpl const* diagnostic) : MVMessageBase(severity) {
  constructObject(diagnostic);
}

MVMessage::MVMessage(Severity severity, Tandrel::VException::VExceptionEnvelope const& exception)
    : MVMessage(severity, exception.diagnostic()) {}

void MVMessage::constructObject(tssvDiagnosticImpl const* diagnostic) {
  overrides_ = {.uiMode = flagMetaData(diagnostic, u"UI"),
                .stage = textMetaData(diagnostic, u"STAGE"),
                .modelName = textMetaData(diagnostic, u"MDL_NAME")};
  items_ = reportedItems(diagnostic);
}

MVMessage& MVMessage::category(std::u16string const& category) {
  MVMessageBase::category(category);
  return *this;
}

MVMessage& MVMessage::component(std::u16string const& component) {
  MVMessageBase::component(component);
  return *this;
}

MVMessage& MVMessage::causes(MVMessageBase const& other) {
  for (auto const& item : other.items_) {
    auto cause = std::make_shared<utils::MVMessageData>(item->getMessage(), item->getMessageId());
    for (auto const& inner : item->getCauses()) cause->addCause(inner);
    addCause(std::move(cause));
  }
  return *this;
}

MVMessage& MVMessage::causes(std::vector<std::shared_ptr<MVMessageBase>> const& others) {
  for (auto const& other : others) {
    if (other) causes(*other);
  }
  return *this;
}

MVMessage& MVMessage::objects(utils::SharedQxArrPtr const& objects) {
  if (head()) head()->setObjects(std::make_shared<utils::MVMessageObjects>(objects));
  return *this;
}

MVMessage& MVMessage::openFcnCallback(boost::function<void()> const& function) {
  if (head()) head()->addCallback(std::make_shared<DVOpenFcnCallback>(function));
  return *this;
}

MVMessage& MVMessage::openFcnCallback(std::string const& command) {
  if (!head()) return *this;
  auto callback = std::make_shared<DVOpenFcnCallback>([command] { mCallbackWrapper(command); });
  callback->setMCallback(command);
  head()->addCallback(std::move(callback));
  return *this;
}

}  // namespace diagrouting::intf
