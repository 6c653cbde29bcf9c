// One item of a message: a text with its identifier, causes, objects, call stack and callbacks. Copies of
// anything here share what they hold.

#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "diagrouting/callback.hpp"
#include "diagrouting/shared_array.hpp"
#include "platform/engine/diagnostic.hpp"

namespace diagrouting::utils {

class VX_EXPORT MVMessageStack {
 public:
  MVMessageStack() : entries_(std::make_shared<tssv::Stack>()) {}
  explicit MVMessageStack(std::shared_ptr<tssv::Stack> entries) : entries_(std::move(entries)) {}

  bool isEmpty() const { return !entries_ || entries_->empty(); }

  // A struct column with the fields "FileName", "FunctionName" and "LineNumber"; no array for an empty stack.
  SharedQxArrPtr toSharedQxArray() const;

 private:
  std::shared_ptr<tssv::Stack> entries_;
};

// What a message is about. Handles of objects are a cell column of double scalars.
class VX_EXPORT MVMessageObjects {
 public:
  MVMessageObjects() = default;
  explicit MVMessageObjects(SharedQxArrPtr objects) : objects_(std::move(objects)) {}
  virtual ~MVMessageObjects();

  SharedQxArrPtr toSharedQxArray() const { return objects_; }

 private:
  SharedQxArrPtr objects_;
};

class MVMessageData;
using MVMessageDataList = std::vector<std::shared_ptr<MVMessageData>>;

class VX_EXPORT MVMessageData {
 public:
  MVMessageData(std::u16string message, std::u16string const& messageId, SharedQxArrPtr objects = {});
  MVMessageData(MVMessageData const&) = default;
  // The target keeps its own callbacks.
  MVMessageData& operator=(MVMessageData const& other);

  // A null cause is left out. An item must not become its own cause, however indirectly.
  void addCause(std::shared_ptr<MVMessageData> cause);
  void addCallback(std::shared_ptr<intf::DVCallback> callback);
  // An identifier that is neither empty nor well-formed becomes the text of
  // TS_SERVICES::utils::UNKNOWN_ID_ID, in the constructor too.
  void setMessageId(std::u16string const& messageId);
  void setStack(MVMessageStack stack) { stack_ = std::move(stack); }
  void setObjects(std::shared_ptr<MVMessageObjects> objects) { objects_ = std::move(objects); }

  std::u16string const& getMessage() const { return message_; }
  std::u16string const& getMessageId() const { return messageId_; }
  MVMessageDataList const& getCauses() const { return causes_; }
  std::shared_ptr<intf::DVCallbackList> const& getCallbacks() const { return callbacks_; }
  std::shared_ptr<MVMessageObjects> const& getObjects() const { return objects_; }
  MVMessageStack const& getMStack() const { return stack_; }

  // A struct column with the fields "Message", "MessageId", "Objects", "Causes" (the same form again) and
  // "Stack", the last three unset where an item has none. Null if there are no items.
  static matrix::unique_array toQxArray(MVMessageDataList const& items);
  matrix::unique_array causesToQxArray() const { return toQxArray(causes_); }

 private:
  std::u16string message_;
  std::u16string messageId_;
  MVMessageDataList causes_;
  std::shared_ptr<intf::DVCallbackList> callbacks_;
  std::shared_ptr<MVMessageObjects> objects_;
  MVMessageStack stack_;
};

}  // namespace diagrouting::utils
