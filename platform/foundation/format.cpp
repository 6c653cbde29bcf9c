/*
 * Formats printf patterns into strings of whatever length the result needs.
 */
#include "platform/foundation/format.hpp"

#include <cstdio>
#include <memory>

#include "platform/foundation/exceptions.hpp"
#include "platform/foundation/memory.hpp"

namespace fl {

std::string format(char const* pattern, ...) {
  std::va_list arguments;
  va_start(arguments, pattern);
  std::string text = vformat(pattern, arguments);
  va_end(arguments);
  return text;
}

std::string vformat(char const* pattern, std::va_list arguments) {
  char* text = nullptr;
  int const length = vasprintf(&text, pattern, arguments);
  if (length < 0) throw except::bad_alloc();
  // Takes over the buffer only after the length check, since a failed vasprintf leaves no usable
  // pointer, and releases it even if building the string throws.
  std::unique_ptr<char, utDeleter> const owner(text);
  return {text, static_cast<std::size_t>(length)};
}

}  // namespace fl
