/*
 * Passes a message to the installed sink as a start, the text with a closing newline, and a final
 * flush. The sinks are atomic pointers, so they can be replaced while other threads report.
 */
#include "platform/media/video/kdu/messages.hpp"

#include <atomic>

namespace kdu {
namespace {

std::atomic<kdu_message*> error_sink = nullptr;
std::atomic<kdu_message*> warning_sink = nullptr;

void deliver(kdu_message* sink, std::string const& text) {
  if (!sink) return;
  sink->start_message();
  sink->put_text(text.c_str());
  if (!text.ends_with('\n')) sink->put_text("\n");
  sink->flush(true);
}

}  // namespace

kdu_message::~kdu_message() = default;

void kdu_customize_errors(kdu_message* sink) { error_sink = sink; }
void kdu_customize_warnings(kdu_message* sink) { warning_sink = sink; }

void report_error(std::string const& text) {
  deliver(error_sink, text);
  // Reached when the sink returns, and keeps the promise never to.
  throw std::runtime_error(text);
}

void report_warning(std::string const& text) { deliver(warning_sink, text); }

}  // namespace kdu
