/*
 * Gathers console text as UTF-16 under a lock and hands it out as UTF-8, while recording sinks
 * replace the default ones for output and errors.
 */
#include "tests/support/console.hpp"

#include <utility>

#include "platform/foundation/i18n.hpp"

namespace test {

using services::io::VXStream;

std::string RecordingSink::take() {
  std::lock_guard const lock(mutex_);
  // Taking and emptying happen under one lock, so text from another thread is neither lost nor
  // returned twice.
  return fl::i18n::to_string(std::exchange(text_, {}));
}

void RecordingSink::write(std::u16string_view text) {
  std::lock_guard const lock(mutex_);
  text_ += text;
}

ConsoleCapture::ConsoleCapture()
    : previousOutput_(VXStream::VXOut().replaceDefaultSink(output_)),
      previousErrors_(VXStream::VXErr().replaceDefaultSink(errors_)) {}

ConsoleCapture::~ConsoleCapture() {
  VXStream::VXOut().replaceDefaultSink(previousOutput_);
  VXStream::VXErr().replaceDefaultSink(previousErrors_);
}

}  // namespace test
