// What a tap puts on a console stream: a sink whose lines become messages.

#pragma once

#include <memory>
#include <string>

#include "platform/foundation/command_window.hpp"

namespace diagrouting::utils {

// Collects text until a write ends in '\n'; a line end inside a write is part of the text. All buffers share
// the text that is pending, which outlives them. Flushing sends nothing, and empty lines are dropped.
class VX_EXPORT MsgMgrUStreamBuffer : public fl::io::ustreambuf {
 public:
  explicit MsgMgrUStreamBuffer(bool isError);

  // Dispatches the line as an error or as information. Outside UI mode, and while another line is being
  // dispatched, it goes to the command window instead.
  void sendToMsgMgr(char16_t const* text, std::size_t count);

  // Whether a line is being dispatched.
  static bool isProcessing();
  static void beginProcessing();
  static void endProcessing();

 protected:
  // If the dispatch throws, the line stays pending.
  std::streamsize xsputn(char16_t const* text, std::streamsize count) override;
  int_type overflow(int_type c) override;
  int sync() override { return 0; }

 private:
  void sendPendingLine();

  static bool s_isProcessingMessage;

  bool isError_;
  std::shared_ptr<vxutil::io::VXSink> fallback_;
};

}  // namespace diagrouting::utils

namespace tsmsgmgr::diagrouting {

// The viewer shows links, and takes no input.
class VX_EXPORT MessageViewerSink : public services::io::CmdWinSink {
 public:
  using CmdWinSink::CmdWinSink;

  bool supportsHotlinks() const override { return true; }
  bool isInputRequestNecessary() const override { return false; }
  void requestInput() override {}
};

}  // namespace tsmsgmgr::diagrouting
