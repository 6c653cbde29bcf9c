/*
 * Turns the errors meant for the user into text and identifiers. By default what() asks
 * ToUstringImpl, which leads to GetUnicodeMessageTxt and, for catalogue errors, to a lookup by
 * message identifier. HostError carries its finished text itself and answers what() straight from
 * it.
 */
#include "platform/foundation/exceptions.hpp"

#include <mutex>
#include <utility>

#include "platform/foundation/i18n.hpp"
#include "platform/foundation/message_texts.hpp"

namespace fl::except {

// Leaves shownTexts_ alone, so pointers that what() gave out for this object stay good.
IException& IException::operator=(IException const& other) {
  boost::exception::operator=(other);
  return *this;
}

IException::~IException() noexcept = default;

char const* IException::what() const noexcept {
  static std::mutex mutex;
  try {
    // Some classes let their text be replaced, so it is asked for anew, and earlier answers are kept alive.
    std::string text = i18n::to_string(ToUstringImpl());
    std::lock_guard const lock(mutex);
    // A new node at the front moves no older string, and an unchanged text adds none, so repeated
    // calls do not grow the list.
    if (shownTexts_.empty() || shownTexts_.front() != text) shownTexts_.push_front(std::move(text));
    return shownTexts_.front().c_str();
  } catch (...) {
    return "The text of this error could not be built.";
  }
}

std::string IUserException::convert_str(std::u16string const& text) const { return i18n::to_string(text); }

std::u16string IUserException::convert_str(std::string const& text) const { return i18n::to_ustring(text); }

std::u16string IUserException::ToUstringImpl() const { return GetUnicodeMessageTxt(); }

std::u16string IMsgIDException::GetUnicodeMessageTxt() const {
  return resource_core::messageText(GetBaseMsgIDObj());
}

std::string IMsgIDException::get_error_id(resource_core::BaseMsgID const& id) const {
  return resource_core::identifierText(id);
}

HostError::HostError(std::string id, std::string text) : id_(std::move(id)), text_(std::move(text)) {}

HostError const* HostError::clone() const { return new HostError(*this); }

void HostError::rethrow() const { throw *this; }

char const* HostError::what() const noexcept { return text_.c_str(); }

std::string HostError::GetID() const { return id_; }

std::u16string HostError::GetUnicodeMessageTxt() const { return i18n::to_ustring(text_); }

char const* bad_alloc::what() const noexcept { return "Out of memory."; }

}  // namespace fl::except
