// Scopes that turn what is written to the console into messages, or keep it from becoming one.

#pragma once

#include <optional>

#include "platform/foundation/command_window.hpp"

namespace diagrouting::intf {

// Taps the error or the output stream for as long as it lives (see stream_buffer.hpp). It does nothing if it
// is made inactive, if the host has no windowing layer, or if that stream is tapped already.
class VX_EXPORT StreamMessagingRedirector {
 public:
  explicit StreamMessagingRedirector(bool isError, bool inactive = false);
  ~StreamMessagingRedirector();
  StreamMessagingRedirector(StreamMessagingRedirector const&) = delete;
  StreamMessagingRedirector& operator=(StreamMessagingRedirector const&) = delete;

 private:
  bool inactive_;
  bool isError_;
};

// If a tap is open, sends both streams to the command window for as long as it lives.
class VX_EXPORT MVStreamRedirectionDisabler {
 public:
  MVStreamRedirectionDisabler();

 private:
  std::optional<services::io::VXPushDefaultSink> defaultSink_;
};

}  // namespace diagrouting::intf
