/*
 * Fills one record with a stage's state, name, model and mode, and hands it to the manager, which
 * stays held from the first line until the push is done.
 */
#include "diagrouting/stage_record.hpp"

#include "diagrouting/attributes.hpp"
#include "diagrouting/locked_manager.hpp"

namespace diagrouting::impl {

bool pushStageRecord(StageState state, std::u16string const& stageName, std::u16string const& stageId,
                     std::u16string const& modelName, bool uiMode) {
  using Names = utils::AttributeNames;
  utils::LockedManagerPtr const manager;
  if (!manager) return false;

  MessageRecordUC record = manager.getRecord();
  record.setAttrVal(Names::UIOrigin(), uiMode);
  record.setAttrVal(Names::Stage(), stageName);
  // A stage opened by plain name has no identifier, and its record then lacks the attribute.
  if (!stageId.empty()) record.setAttrVal(Names::StageId(), stageId);
  record.setAttrVal(Names::StageState(), static_cast<int>(state));
  processing::MessageMetaData metaData(intf::TesselMessagingUtil::Severity::None, modelName, {}, {});
  return manager.pushRecord(std::move(record), metaData);
}

}  // namespace diagrouting::impl
