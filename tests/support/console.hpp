// Reading what is printed on the console.

#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/foundation/console.hpp"

namespace test {

// A sink that keeps what it is given.
class RecordingSink : public services::io::VXSink, private fl::io::UnbufferedOutput {
 public:
  fl::io::ustreambuf* getUnicodeOutStreamBuffer() override { return this; }

  // What has arrived since the last time, as UTF-8.
  std::string take();

 private:
  void write(std::u16string_view text) override;

  std::mutex mutex_;
  std::u16string text_;
};

// Stands in for the command window for as long as it lives. Sinks that are pushed lie above it.
class ConsoleCapture {
 public:
  ConsoleCapture();
  ~ConsoleCapture();
  ConsoleCapture(ConsoleCapture const&) = delete;
  ConsoleCapture& operator=(ConsoleCapture const&) = delete;

  std::string takeOutput() { return output_->take(); }
  std::string takeErrors() { return errors_->take(); }

 private:
  std::shared_ptr<RecordingSink> output_ = std::make_shared<RecordingSink>();
  std::shared_ptr<RecordingSink> errors_ = std::make_shared<RecordingSink>();
  std::shared_ptr<services::io::VXSink> previousOutput_;
  std::shared_ptr<services::io::VXSink> previousErrors_;
};

}  // namespace test
