/*
 * Gathers what is written to the console into one pending text and passes it on when a write ends
 * in a line end. Both xsputn and overflow feed that text, sendPendingLine takes it out, and
 * sendToMsgMgr chooses between a message and the command window.
 */
#include "diagrouting/stream_buffer.hpp"

#include <utility>

#include "diagrouting/context.hpp"
#include "diagrouting/output.hpp"
#include "diagrouting/permanent.hpp"
#include "diagrouting/scope_executor.hpp"

namespace diagrouting::utils {
namespace {

using vxutil::io::StreamTypeEnum;

// The buffer that ends the line decides its kind: "ab" on the error stream and then "c\n" on the
// output stream give "abc" as information.
std::u16string& pendingText() {
  static auto& text = permanent<std::u16string>();
  return text;
}

}  // namespace

bool MsgMgrUStreamBuffer::s_isProcessingMessage = false;

bool MsgMgrUStreamBuffer::isProcessing() { return s_isProcessingMessage; }
void MsgMgrUStreamBuffer::beginProcessing() { s_isProcessingMessage = true; }
void MsgMgrUStreamBuffer::endProcessing() { s_isProcessingMessage = false; }

MsgMgrUStreamBuffer::MsgMgrUStreamBuffer(bool isError)
    : isError_(isError),
      fallback_(vxutil::io::ActiveCmdWinSinkProxy::getInstance(isError ? StreamTypeEnum::Error
                                                                       : StreamTypeEnum::Output)) {}

std::streamsize MsgMgrUStreamBuffer::xsputn(char16_t const* text, std::streamsize count) {
  if (count <= 0) return 0;
  bool const endsLine = text[count - 1] == u'\n';
  pendingText().append(text, endsLine ? count - 1 : count);
  if (endsLine && !pendingText().empty()) sendPendingLine();
  return count;
}

MsgMgrUStreamBuffer::int_type MsgMgrUStreamBuffer::overflow(int_type c) {
  // An eof brings no character, and returning it would report a failed write.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  char16_t const unit = traits_type::to_char_type(c);
  xsputn(&unit, 1);
  return c;
}

// The line is taken out first, because whoever receives it may write to a tapped stream.
void MsgMgrUStreamBuffer::sendPendingLine() {
  std::u16string const line = std::exchange(pendingText(), {});
  try {
    sendToMsgMgr(line.data(), line.size());
  } catch (...) {
    // Goes in front, because text written during the dispatch may be pending by now.
    pendingText().insert(0, line);
    throw;
  }
}

void MsgMgrUStreamBuffer::sendToMsgMgr(char16_t const* text, std::size_t count) {
  std::u16string const line(text, count);
  if (isProcessing() || !intf::MessagingContext::isInUIMode()) {
    fl::io::uostream console(fallback_->getUnicodeOutStreamBuffer());
    console << line << std::endl;
    return;
  }
  // Clears the flag even if the dispatch throws, or later lines would keep going to the command
  // window.
  ScopeBndryCallBackExecutor const processing(beginProcessing, endProcessing);
  (isError_ ? intf::TesselOutput::error : intf::TesselOutput::info)(line, u"").dispatch();
}

}  // namespace diagrouting::utils
