#include "diagrouting/stage_handler.hpp"

#include <array>
#include <exception>
#include <utility>

#include "catalogs/diagrammsgs/viewer.hpp"
#include "diagrouting/scope_executor.hpp"
#include "diagrouting/stage_record.hpp"
#include "foundation/errors/raise.hpp"

namespace diagrouting::impl {
namespace {

using intf::MessagingContext;

// Acts on every element, whatever the earlier calls throw, and then throws the first exception.
template <class Range, class Action>
void forAll(Range const& range, Action const& action) {
  std::exception_ptr first;
  for (auto const& element : range) {
    try {
      action(element);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

// Pushes the stop record of a stage, and removes its context even if a receiver throws.
void reportStop(MessagingContext::Entry const& context) {
  utils::ScopeBndryCallBackExecutor const leave({}, [&] { MessagingContext::removeContext(context); });
  pushStageRecord(StageState::Stop, context->stage->name, context->stage->id, context->modelName,
                  context->uiMode);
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
    MessagingContext::removeContext(context_);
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

// All the handlers are done with before the first record goes out, since its receiver may destroy any of
// them.
void StageHandler::kill() {
  if (!active_) return;
  std::vector<MessagingContext::Entry> contexts;
  deactivate(contexts);
  forAll(contexts, reportStop);
}

void StageHandler::deactivate(std::vector<MessagingContext::Entry>& contexts) {
  if (child_) child_->deactivate(contexts);
  contexts.push_back(context_);
  leaveChain();
  active_ = false;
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

StageHandler::ActiveStageMap& StageHandler::getActiveStageMap() const {
  return uiMode_ ? s_uiActiveStageMap : s_cmdLineActiveStageMap;
}

void StageHandler::registerActiveChild(StageHandler* child) {
  if (child_) child_->kill();
  child_ = child;
}

StageHandler* StageHandler::getRootStage(StageHandler* handler) {
  while (handler->parent_) handler = handler->parent_;
  return handler;
}

void StageHandler::closeStageHierarchy(std::u16string const& modelName) {
  forAll(std::array{&s_uiActiveStageMap, &s_cmdLineActiveStageMap}, [&](ActiveStageMap const* stages) {
    auto const innermost = stages->find(modelName);
    if (innermost != stages->end()) getRootStage(innermost->second)->kill();
  });
}

}  // namespace diagrouting::impl
