/*
 * Keeps a stack of sinks for each console stream. A write or flush fetches the top sink under the
 * stream's lock, releases the lock, and only then calls that sink's buffer. The bottom sink starts
 * as a FileSink, which turns UTF-16 into UTF-8 for a C file. ForwardingBuffer leads C++ stream
 * output into the same path, and utPrintf joins it after formatting.
 */
#include "platform/foundation/console.hpp"

#include <unicode/utf16.h>

#include <cstdio>
#include <utility>

#include "platform/foundation/format.hpp"
#include "platform/foundation/i18n.hpp"

namespace services::io {
namespace {

class FileSink : public VXSink, private fl::io::UnbufferedOutput {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  fl::io::ustreambuf* getUnicodeOutStreamBuffer() override { return this; }

 private:
  void write(std::u16string_view text) override {
    std::lock_guard const lock(mutex_);
    pending_ += text;
    // The two halves of a surrogate pair may come in separate writes.
    std::size_t const whole = pending_.size() - (!pending_.empty() && U16_IS_LEAD(pending_.back()) ? 1 : 0);
    // With 'a' and D83D pending, only 'a' is written and D83D stays. When DE00 follows, the pair
    // goes out as the four bytes F0 9F 98 80.
    std::string const bytes = fl::i18n::to_string({pending_.data(), whole});
    pending_.erase(0, whole);
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
  }

  // Flushes the C library's buffer only; a lead surrogate in pending_ goes on waiting for its
  // other half.
  int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }

  std::FILE* file_;
  std::mutex mutex_;
  std::u16string pending_;
};

class ForwardingBuffer : public fl::io::UnbufferedOutput {
 public:
  explicit ForwardingBuffer(VXStream& stream) : stream_(stream) {}

 private:
  void write(std::u16string_view text) override { stream_.write(text); }

  int sync() override {
    stream_.flush();
    return 0;
  }

  VXStream& stream_;
};

}  // namespace

VXSink::~VXSink() = default;

VXStream::VXStream(std::shared_ptr<VXSink> defaultSink)
    : sinks_{std::move(defaultSink)}, buffer_(std::make_unique<ForwardingBuffer>(*this)) {}

// Neither stream is ever destroyed: static destructors of other libraries still print.
VXStream& VXStream::VXOut() {
  static auto* const stream = new VXStream(std::make_shared<FileSink>(stdout));
  return *stream;
}

VXStream& VXStream::VXErr() {
  static auto* const stream = new VXStream(std::make_shared<FileSink>(stderr));
  return *stream;
}

void VXStream::write(std::u16string_view text) {
  top()->getUnicodeOutStreamBuffer()->sputn(text.data(), std::ssize(text));
}

void VXStream::write(std::string_view text) { write(fl::i18n::to_ustring(text)); }

void VXStream::flush() { top()->getUnicodeOutStreamBuffer()->pubsync(); }

void VXStream::push(std::shared_ptr<VXSink> sink) {
  std::lock_guard const lock(mutex_);
  sinks_.push_back(std::move(sink));
}

void VXStream::pop() {
  std::shared_ptr<VXSink> popped;  // dies after the lock is released, in case its destructor prints
  std::lock_guard const lock(mutex_);
  // Keeps sinks_ from ever becoming empty, which front() and back() rely on.
  if (sinks_.size() == 1) return;
  popped = std::move(sinks_.back());
  sinks_.pop_back();
}

std::shared_ptr<VXSink> VXStream::defaultSink() const {
  std::lock_guard const lock(mutex_);
  return sinks_.front();
}

std::shared_ptr<VXSink> VXStream::replaceDefaultSink(std::shared_ptr<VXSink> sink) {
  std::lock_guard const lock(mutex_);
  return std::exchange(sinks_.front(), std::move(sink));
}

// Answers an owning copy, so the sink outlives a write even if another thread pops it meanwhile.
std::shared_ptr<VXSink> VXStream::top() const {
  std::lock_guard const lock(mutex_);
  return sinks_.back();
}

}  // namespace services::io

int utVprintf(char const* pattern, std::va_list arguments) {
  std::string const text = fl::vformat(pattern, arguments);
  services::io::VXStream::VXOut().write(text);
  // Counts the UTF-8 bytes of the formatted text, not its characters.
  return static_cast<int>(text.size());
}

int utPrintf(char const* pattern, ...) {
  std::va_list arguments;
  va_start(arguments, pattern);
  int const count = utVprintf(pattern, arguments);
  va_end(arguments);
  return count;
}
