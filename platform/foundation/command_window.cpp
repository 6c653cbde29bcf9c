/*
 * Restores the default sink to the top of both console streams for an object's lifetime, and
 * provides a sink that looks up its stream's default sink anew on each write and flush.
 */
#include "platform/foundation/command_window.hpp"

using services::io::VXStream;

namespace {

// The matching pop removes whatever is on top then, so later pushes must be popped first.
VXStream* pushDefaultSink(VXStream& stream) {
  stream.push(stream.defaultSink());
  return &stream;
}

}  // namespace

services::io::VXPushDefaultSink::VXPushDefaultSink(bool)
    : output_(pushDefaultSink(VXStream::VXOut())), errors_(pushDefaultSink(VXStream::VXErr())) {}

namespace vxutil::io {

std::shared_ptr<VXSink> ActiveCmdWinSinkProxy::getInstance(StreamTypeEnum type) {
  VXStream& stream = type == StreamTypeEnum::Error ? VXStream::VXErr() : VXStream::VXOut();
  return std::shared_ptr<VXSink>(new ActiveCmdWinSinkProxy(stream));
}

void ActiveCmdWinSinkProxy::write(std::u16string_view text) {
  stream_.defaultSink()->getUnicodeOutStreamBuffer()->sputn(text.data(), std::ssize(text));
}

int ActiveCmdWinSinkProxy::sync() { return stream_.defaultSink()->getUnicodeOutStreamBuffer()->pubsync(); }

}  // namespace vxutil::io
