// Turns the JPEG 2000 kit's messages into exceptions of the reader whose call caused them.

#pragma once

#include <sstream>

#include "platform/media/video/kdu/messages.hpp"

namespace mj2reader {

class TextSink : public kdu::kdu_message {
 public:
  using kdu_message::put_text;
  void put_text(char const* text) override { text_ << text; }

 protected:
  std::ostringstream text_;
};

// Throws UnexpectedException with all the errors that the reader has had, the latest last.
class KakaduErrorHandler final : public TextSink {
 public:
  void flush(bool endOfMessage) override;
};

// Drops warnings, or throws them as std::runtime_error if OUTPUT_KAKADU_WARNING is set.
class KakaduWarningHandler final : public TextSink {
 public:
  void flush(bool endOfMessage) override;
};

// The kit has one pair of sinks for the whole process. While this lives, that pair forwards the messages of
// this thread's calls to the given ones.
class MessageRoute {
 public:
  MessageRoute(KakaduErrorHandler& errors, KakaduWarningHandler& warnings);
  ~MessageRoute();
  MessageRoute(MessageRoute const&) = delete;
  MessageRoute& operator=(MessageRoute const&) = delete;

 private:
  class Forwarder;

  kdu::kdu_message* errors_;
  kdu::kdu_message* warnings_;
  MessageRoute const* outer_;
};

}  // namespace mj2reader
