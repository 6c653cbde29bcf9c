/*
 * Holds the content of a message and converts it to the engine's arrays. Items keep their causes,
 * objects, stack entries and callbacks behind shared pointers, so copying an item is cheap but
 * does not separate the two. toQxArray walks the tree of causes by calling itself through
 * causesToQxArray, and builds one struct array for each level.
 */
#include "diagrouting/message_data.hpp"

#include "diagrouting/cause_struct.hpp"
#include "platform/catalogs/ts_servicesmsgs/utils.hpp"
#include "platform/engine/text.hpp"
#include "platform/foundation/identifier_syntax.hpp"

namespace diagrouting::utils {
namespace {

// A struct field takes over the array put into it, while a shared pointer keeps its own. Hence the
// copy: without it, one array would have two owners.
matrix::unique_array duplicate(SharedQxArrPtr const& array) {
  return matrix::adopt(qxDuplicateArray(array.get()));
}

}  // namespace

SharedQxArrPtr MVMessageStack::toSharedQxArray() const {
  if (isEmpty()) return {};
  char const* const names[] = {"FileName", "FunctionName", "LineNumber"};
  SharedQxArrPtr stack(qxCreateStructMatrix(entries_->size(), 1, std::size(names), names));
  fl::i18n::codecvt_string_to_ustring const converter("", true);
  for (qxSize i = 0; i < entries_->size(); ++i) {
    auto const& [file, function, line] = (*entries_)[i];
    // release hands each new array over to the struct, which frees it with itself.
    qxSetField(stack.get(), i, "FileName", matrix::create(file, converter).release());
    qxSetField(stack.get(), i, "FunctionName", matrix::create(function, converter).release());
    qxSetField(stack.get(), i, "LineNumber", qxCreateDoubleScalar(line));
  }
  return stack;
}

MVMessageObjects::~MVMessageObjects() = default;

// The callback list is made at once because addCallback uses it without a check. The identifier
// goes through setMessageId so that the constructor cannot store a malformed one.
MVMessageData::MVMessageData(std::u16string message, std::u16string const& messageId, SharedQxArrPtr objects)
    : message_(std::move(message)),
      callbacks_(std::make_shared<intf::DVCallbackList>()),
      objects_(std::make_shared<MVMessageObjects>(std::move(objects))) {
  setMessageId(messageId);
}

// Unlike this operator, the defaulted copy constructor shares the callback list, so a callback
// added to either item then shows in both.
MVMessageData& MVMessageData::operator=(MVMessageData const& other) {
  if (this == &other) return *this;
  message_ = other.message_;
  messageId_ = other.messageId_;
  objects_ = other.objects_;
  stack_ = other.stack_;
  causes_ = MVMessageDataList(other.causes_);  // last, and by way of a copy: `other` may be one of ours
  return *this;
}

// There is no check for cycles, and toQxArray would never come to an end on one.
void MVMessageData::addCause(std::shared_ptr<MVMessageData> cause) {
  if (cause) causes_.push_back(std::move(cause));
}

void MVMessageData::addCallback(std::shared_ptr<intf::DVCallback> callback) {
  callbacks_->push_back(std::move(callback));
}

void MVMessageData::setMessageId(std::u16string const& messageId) {
  if (messageId.empty() || utIsValidMessageIdentifier(fl::i18n::to_string(messageId))) {
    messageId_ = messageId;
  } else {
    messageId_ = tssvGetMessageFromMessageIDAsUString(TS_SERVICES::utils::UNKNOWN_ID_ID(), true);
  }
}

matrix::unique_array MVMessageData::toQxArray(MVMessageDataList const& items) {
  if (items.empty()) return nullptr;
  matrix::unique_array array = impl::createCauseStruct(items.size());
  // The field is added once for the whole array, and its number then saves a search by name for
  // each item.
  int const stackField = qxAddField(array.get(), "Stack");
  for (qxSize i = 0; i < items.size(); ++i) {
    // Items must not be null, which addCause ensures for causes. With two causes, the first having
    // one of its own, this level has two elements, and only the first gets a nested struct in
    // "Causes".
    MVMessageData const& item = *items[i];
    impl::writeCause(array.get(), i,
                     {.message = matrix::create(item.message_),
                      .messageId = matrix::create(item.messageId_),
                      .objects = item.objects_ ? duplicate(item.objects_->toSharedQxArray()) : nullptr,
                      .causes = item.causesToQxArray()});
    qxSetFieldByNumber(array.get(), i, stackField, duplicate(item.stack_.toSharedQxArray()).release());
  }
  return array;
}

}  // namespace diagrouting::utils
