#include "diagrouting/stage_handler.hpp"

#include <exception>
#include <utility>

#include "catalogs/diagrammsgs/viewer.hpp"
#include "diagrouting/stage_record.hpp"
#include "foundation/errors/raise.hpp"

namespace diagrouting::impl {
namespace {

using intf::MessagingContext;

// Runs every step, whatever the earlier ones throw, and then throws the first exception.
template <class... Step>
void runAll(Step const&... steps) {
  std::exception_ptr first;
  auto const run = [&](auto const& step) {
    try {
      step();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  };
  (run(steps), ...);
  if (first) std::rethrow_exception(first);
}

}  // namespace

StageHandler::StageHandler(std::u16string stageName, std::u16string modelName, bool uiMode,
                           std::u16string stageId)
    : stageName_(std::move(stageName)),
      stageId_(std::move(stageId)),
      modelName_(std::move(modelName)),
      uiMode_(uiMode) {
  if (!MessagingContext::stageName().empty() && !MessagingContext::modelName().empty()) {
    modelName_ = MessagingContext::modelName();
    uiMode_ = MessagingContext::isInUIMode();
  }
  if (modelName_.empty()) qxErrMsgId(Tessel::TSMsgViewer::STAGE_EMPTY_MODEL_NAME());
  if (stageName_.empty()) qxErrMsgId(Tessel::TSMsgViewer::STAGE_EMPTY_STAGE_NAME());

  context_ = MessagingContext::enterContext(modelName_, uiMode_, stageName_, stageId_);
  try {
    init();
  } catch (...) {
    leaveChain();
    deactivate();
    throw;
  }
}

StageHandler::~StageHandler() {
  try {
    kill();
  } catch (...) {
    // The stage is closed all the same, and a destructor has nobody to tell.
  }
}

bool StageHandler::init() {
  ActiveStageMap& stages = getActiveStageMap();
  if (auto const innermost = stages.find(modelName_); innermost != stages.end()) {
    parent_ = innermost->second;
    parent_->registerActiveChild(this);
  }
  stages[modelName_] = this;
  return pushStageRecord(StageState::Start, stageName_, stageId_, modelName_, uiMode_);
}

void StageHandler::kill() {
  if (!active_) return;
  runAll([&] { killChild(); }, [&] { leaveChain(); },
         [&] { pushStageRecord(StageState::Stop, stageName_, stageId_, modelName_, uiMode_); },
         [&] { deactivate(); });
}

// Whoever receives a stage's records may open and close stages, so nothing here is taken for granted.
void StageHandler::leaveChain() {
  ActiveStageMap& stages = getActiveStageMap();
  if (auto const entry = stages.find(modelName_); entry != stages.end() && entry->second == this) {
    if (parent_) {
      entry->second = parent_;
    } else {
      stages.erase(entry);
    }
  }
  if (parent_) parent_->deRegisterActiveChild();
  if (child_) child_->parent_ = nullptr;
  parent_ = child_ = nullptr;
}

void StageHandler::deactivate() {
  MessagingContext::removeContext(context_);
  active_ = false;
}

StageHandler::ActiveStageMap& StageHandler::getActiveStageMap() const {
  return uiMode_ ? s_uiActiveStageMap : s_cmdLineActiveStageMap;
}

void StageHandler::killChild() {
  if (child_) child_->kill();
}

void StageHandler::registerActiveChild(StageHandler* child) {
  killChild();
  child_ = child;
}

StageHandler* StageHandler::getRootStage(StageHandler* handler) {
  while (handler->parent_) handler = handler->parent_;
  return handler;
}

void StageHandler::closeStageHierarchy(std::u16string const& modelName) {
  auto const close = [&](ActiveStageMap const& stages) {
    auto const innermost = stages.find(modelName);
    if (innermost != stages.end()) getRootStage(innermost->second)->kill();
  };
  runAll([&] { close(s_uiActiveStageMap); }, [&] { close(s_cmdLineActiveStageMap); });
}

}  // namespace diagrouting::impl
