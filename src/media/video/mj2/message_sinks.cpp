/*
 * Gathers the text of each message and acts on it when the message ends. A MessageRoute names the
 * handlers for its thread, and the first one made also installs two forwarders in the kit. These
 * pass each call to the thread's innermost route, or drop it if there is none.
 */
#include "media/video/mj2/message_sinks.hpp"

#include <cstdlib>
#include <utility>

#include "platform/media/video/reader/exceptions.hpp"

namespace mj2reader {
namespace {

// Separate for each thread, so that readers working at the same time do not receive each other's
// messages.
thread_local MessageRoute const* currentRoute = nullptr;

}  // namespace

void KakaduErrorHandler::flush(bool endOfMessage) {
  if (endOfMessage) throw multimedia::reader::plugin::UnexpectedException(text_.str());
}

void KakaduWarningHandler::flush(bool endOfMessage) {
  if (endOfMessage && std::getenv("OUTPUT_KAKADU_WARNING")) throw std::runtime_error(text_.str());
  text_.str({});
}

// Is the kit's sink from its construction until the plug-in is unloaded.
class MessageRoute::Forwarder final : public kdu::kdu_message {
 public:
  Forwarder(void (*install)(kdu_message*), kdu_message* MessageRoute::*target)
      : install_(install), target_(target) {
    install_(this);
  }
  ~Forwarder() override { install_(nullptr); }

  using kdu_message::put_text;
  void put_text(char const* text) override {
    if (currentRoute) (currentRoute->*target_)->put_text(text);
  }

  void flush(bool endOfMessage) override {
    if (currentRoute) (currentRoute->*target_)->flush(endOfMessage);
  }

 private:
  void (*install_)(kdu_message*);
  kdu_message* MessageRoute::*target_;
};

// Routes nest: each remembers the one it replaces and its destructor puts that back. They must
// therefore end in reverse order, on the thread that made them.
MessageRoute::MessageRoute(KakaduErrorHandler& errors, KakaduWarningHandler& warnings)
    : errors_(&errors), warnings_(&warnings), outer_(std::exchange(currentRoute, this)) {
  static Forwarder errorForwarder(kdu::kdu_customize_errors, &MessageRoute::errors_);
  static Forwarder warningForwarder(kdu::kdu_customize_warnings, &MessageRoute::warnings_);
}

MessageRoute::~MessageRoute() { currentRoute = outer_; }

}  // namespace mj2reader
