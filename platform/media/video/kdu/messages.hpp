// How the JPEG 2000 kit reports trouble: through two process-wide sinks, always on the thread that called it.

#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/foundation/export.hpp"

namespace kdu {

class VX_EXPORT kdu_message {
 public:
  virtual ~kdu_message();
  virtual void put_text(char const* text) = 0;
  virtual void put_text(std::uint16_t const*) {}
  // May throw at the end of a message, which ends the call that caused it.
  virtual void flush(bool end_of_message) = 0;
  virtual void start_message() {}
};

// A sink must last until it is replaced, by another or by null. Warnings without a sink are dropped. An error
// that no sink throws for is thrown as std::runtime_error.
VX_EXPORT void kdu_customize_errors(kdu_message* sink);
VX_EXPORT void kdu_customize_warnings(kdu_message* sink);

// For the kit itself.
[[noreturn]] void report_error(std::string const& text);
void report_warning(std::string const& text);

// Runs an operation that throws std::runtime_error, and reports that as an error.
template <class Operation>
auto reporting_errors(Operation const& operation) {
  std::string text;
  try {
    return operation();
  } catch (std::runtime_error const& failure) {
    text = failure.what();
  }
  report_error(text);
}

}  // namespace kdu
