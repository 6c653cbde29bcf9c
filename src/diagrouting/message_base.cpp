/*
 * Turns a message into records, one for each item, and hands them to the sink manager. dispatch
 * takes the locked manager once and calls push, which fills a record through storeItem and adds
 * the current context; an item that finds no taker goes to the console. The setters shown here
 * work only while enabled_ is set, so a message must be complete before dispatch, which ends by
 * calling disable.
 */
#include "diagrouting/attributes.hpp"
#include "diagrouting/context.hpp"
#include "diagrouting/diagnostic_utils.hpp"
#include "diagrouting/locked_manager.hpp"
#include "diagrouting/message.hpp"

namespace diagrouting::intf {
namespace {

using Names = utils::AttributeNames;

void storeItem(utils::MVMessageData const& item, MessageRecordUC& record) {
  record.setAttrVal(Names::Message(), item.getMessage());
  if (!item.getMessageId().empty()) record.setAttrVal(Names::MessageId(), item.getMessageId());
  // The test is for the holder, which MVMessageData's constructor makes even without objects, so
  // the array passed on can be null.
  if (item.getObjects()) record.setAttrVal(Names::Objects(), item.getObjects()->toSharedQxArray());
  if (!item.getMStack().isEmpty()) record.setAttrVal(Names::Stack(), item.getMStack().toSharedQxArray());
  if (!item.getCauses().empty()) {
    record.setAttrVal(Names::Causes(), utils::SharedQxArrPtr(item.causesToQxArray()));
  }
  record.setAttrVal(Names::Callbacks(), item.getCallbacks());
}

}  // namespace

MVMessageBase::MVMessageBase(MVMessageBase const& other) : MVMessageBase(other.severity_) { *this = other; }

// A disabled target stays as it is. The items are copied as pointers, so a cause added later
// through one message shows in the other too.
MVMessageBase& MVMessageBase::operator=(MVMessageBase const& other) {
  if (!enabled_) return *this;
  items_ = other.items_;
  severity_ = other.severity_;
  category_ = other.category_;
  component_ = other.component_;
  overrides_ = other.overrides_;
  return *this;
}

MVMessageBase::~MVMessageBase() = default;

utils::MVMessageData* MVMessageBase::head() const {
  return enabled_ && !items_.empty() ? items_.front().get() : nullptr;
}

void MVMessageBase::addCause(std::shared_ptr<utils::MVMessageData> cause) {
  if (head()) head()->addCause(std::move(cause));
}

MVMessageBase& MVMessageBase::category(std::u16string const& category) {
  if (enabled_) category_ = category;
  return *this;
}

MVMessageBase& MVMessageBase::component(std::u16string const& component) {
  if (enabled_) component_ = component;
  return *this;
}

// One refused item does not stop the rest: of three items with the second refused, the first and
// third reach the sinks, the second's text is printed, and the answer is false. An enabled message
// without items gives true if nothing fails.
bool MVMessageBase::dispatch() {
  if (!enabled_) return false;
  utils::LockedManagerPtr const manager;
  bool allTaken = true;
  for (auto const& item : items_) {
    if (manager && push(*item, manager)) continue;
    utils::DVUtils::dispatchToSafeConsole(item->getMessage());
    allTaken = false;
  }
  disable();
  return allTaken;
}

bool MVMessageBase::push(utils::MVMessageData const& item, utils::LockedManagerPtr const& manager) const {
  MessageRecordUC record = manager.getRecord();
  storeItem(item, record);
  record.setAttrVal(Names::UIOrigin(), overrides_.uiMode.value_or(MessagingContext::isInUIMode()));
  record.setAttrVal(Names::Stage(), overrides_.stage.value_or(MessagingContext::stageName()));
  record.setAttrVal(Names::StageId(), MessagingContext::stageId());
  // Severity, model, component and category are not set on the record here but travel beside it,
  // in the form that processors can change.
  processing::MessageMetaData metaData(
      severity_, overrides_.modelName.value_or(MessagingContext::modelName()), component_, category_);
  return manager.pushRecord(std::move(record), metaData);
}

}  // namespace diagrouting::intf
