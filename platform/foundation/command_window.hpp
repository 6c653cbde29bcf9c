// Sinks for the console (console.hpp), and two ways past whatever has been pushed on its streams.

#pragma once

#include <memory>
#include <utility>

#include "platform/foundation/console.hpp"

namespace services::io {

// A command window whose text goes to a stream buffer.
class VX_EXPORT CmdWinSink : public VXSink {
 public:
  explicit CmdWinSink(std::shared_ptr<fl::io::ustreambuf> buffer) : buffer_(std::move(buffer)) {}

  fl::io::ustreambuf* getUnicodeOutStreamBuffer() override { return buffer_.get(); }

  // Whether the window shows hyperlink markup as links.
  virtual bool supportsHotlinks() const { return false; }
  // Whether a reader has to call requestInput before it waits for the user.
  virtual bool isInputRequestNecessary() const { return true; }
  // Makes sure that the user sees all that has been written.
  virtual void requestInput() { buffer_->pubsync(); }

 private:
  std::shared_ptr<fl::io::ustreambuf> buffer_;
};

// Puts the default sink on top of both streams for as long as it lives. The flag has no effect.
class VX_EXPORT VXPushDefaultSink {
 public:
  explicit VXPushDefaultSink(bool);

 private:
  struct Popper {
    void operator()(VXStream* stream) const { stream->pop(); }
  };

  std::unique_ptr<VXStream, Popper> output_;
  std::unique_ptr<VXStream, Popper> errors_;
};

}  // namespace services::io

namespace vxutil::io {

using services::io::VXSink;

enum class StreamTypeEnum { Output = 0, Error = 1 };

// Passes each write to the default sink that its stream has at that time, never to a pushed sink.
class VX_EXPORT ActiveCmdWinSinkProxy : public VXSink, private fl::io::UnbufferedOutput {
 public:
  static std::shared_ptr<VXSink> getInstance(StreamTypeEnum type);

  fl::io::ustreambuf* getUnicodeOutStreamBuffer() override { return this; }

 private:
  explicit ActiveCmdWinSinkProxy(services::io::VXStream& stream) : stream_(stream) {}

  void write(std::u16string_view text) override;
  int sync() override;

  services::io::VXStream& stream_;
};

}  // namespace vxutil::io
