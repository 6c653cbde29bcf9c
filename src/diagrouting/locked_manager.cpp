#include "diagrouting/locked_manager.hpp"

#include "diagrouting/attributes.hpp"
#include "diagrouting/output.hpp"
#include "platform/engine/feature.hpp"
#include "platform/engine/msgmanager/manager.hpp"

namespace diagrouting::utils {
namespace {

using intf::TesselMessagingUtil;

// Errors go to the viewer whenever there are windows; the rest only if it is switched on and they ask for it.
bool goesToViewer(bool markedForUI, TesselMessagingUtil::Severity severity) {
  bool const isError = severity == TesselMessagingUtil::Severity::Error;
  if (!TSFEAT_MessageViewer->isOn() && !isError) return false;
  return TesselMessagingUtil::isJVMActive() && (isError || markedForUI);
}

}  // namespace

bool LockedManagerPtr::s_isProcessing = false;

bool LockedManagerPtr::isProcessing() { return s_isProcessing; }
void LockedManagerPtr::beginProcessing() { s_isProcessing = true; }
void LockedManagerPtr::endProcessing() { s_isProcessing = false; }

LockedManagerPtr::LockedManagerPtr() {
  if (isProcessing()) return;
  intf::TesselOutput::instance();  // which creates the manager
  manager_ = MessageManagerUC::getInstance(intf::TesselOutput::getManagerName());
  beginProcessing();
}

LockedManagerPtr::~LockedManagerPtr() {
  if (manager_) endProcessing();
}

MessageRecordUC LockedManagerPtr::getRecord() const { return manager_->getRecord(); }

void LockedManagerPtr::applyMetaData(processing::MessageMetaData const& metaData, MessageRecordUC& record) {
  record.setAttrVal(AttributeNames::Severity(), static_cast<int>(metaData.severity()));
  record.setAttrVal(AttributeNames::ModelName(), metaData.modelName());
  record.setAttrVal(AttributeNames::Component(), metaData.component());
  record.setAttrVal(AttributeNames::Category(), metaData.category());
}

bool LockedManagerPtr::pushRecord(MessageRecordUC record, processing::MessageMetaData& metaData) const {
  bool markedForUI = false;
  record.getAttrVal(AttributeNames::UIOrigin(), markedForUI);
  if (markedForUI) processing::ProcessorManager::process(metaData);
  applyMetaData(metaData, record);
  record.setAttrVal(AttributeNames::UIOrigin(), goesToViewer(markedForUI, metaData.severity()));
  return manager_->pushRecord(std::move(record));
}

}  // namespace diagrouting::utils
