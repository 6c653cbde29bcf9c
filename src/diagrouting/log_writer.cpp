#include "diagrouting/log_writer.hpp"

#include "catalogs/diagrammsgs/viewer.hpp"
#include "diagrouting/attributes.hpp"
#include "diagrouting/cause_struct.hpp"
#include "diagrouting/diagnostic_utils.hpp"
#include "diagrouting/messaging_util.hpp"
#include "diagrouting/permanent.hpp"
#include "foundation/errors/raise.hpp"
#include "platform/engine/text.hpp"

namespace diagrouting::utils {
namespace {

using Keys = Tessel::TSMsgViewer;
using Severity = intf::TesselMessagingUtil::Severity;

constexpr int kNoStageState = 2;
constexpr std::size_t kIndent = 4;

template <class Key>
std::u16string const& keyword() {
  static auto const& text = permanent<std::u16string>(tssvStringOrID(Key()).createValues().front());
  return text;
}

std::u16string prefixOf(Severity severity) {
  switch (severity) {
    case Severity::Error: return keyword<Keys::ERROR_KEYWORD>();
    case Severity::Warning: return keyword<Keys::WARNING_KEYWORD>();
    default: return {};
  }
}

}  // namespace

std::ostream& operator<<(std::ostream& stream, EncodeableString const& string) {
  return stream << (string.utf8 ? ConvertUStringToUTF8String(string.text) : fl::i18n::to_string(string.text));
}

LogWriter::LogWriter(std::u16string path, bool utf8)
    : utf8_(utf8),
      path_(std::move(path)),
      file_(fl::filesystem::detail::make_native_access_form_with_cleanup(path_), std::ios::app) {
  if (!file_.is_open()) qxErrMsgId(Keys::FILE_OPEN_FOR_WRITE_FAILED(path_));
}

void LogWriter::listen(MessageRecordDataUC const& record) {
  if (!file_ || record.valueOr(AttributeNames::StageState(), kNoStageState) != kNoStageState) return;
  std::u16string message;
  if (!record.getValue(AttributeNames::Message(), message)) return;

  write(message, record);
  if (!file_.flush()) {
    DVUtils::dispatchToSafeConsole(u"The log file \"" + path_ +
                                   u"\" cannot be written; no more messages are logged to it.");
  }
}

void LogWriter::write(std::u16string const& message, MessageRecordDataUC const& record) {
  std::u16string const prefix =
      prefixOf(static_cast<Severity>(record.valueOr(AttributeNames::Severity(), 0)));
  if (!prefix.empty()) file_ << encodeableString(prefix) << ' ';
  file_ << encodeableString(tssv::removeHotLinks(message)) << '\n';

  auto const causes = record.valueOr<SharedQxArrPtr>(AttributeNames::Causes());
  if (!causes.get()) return;
  file_ << encodeableString(keyword<Keys::CAUSED_BY_KEYWORD>()) << '\n';
  writeCauseHierarchy(causes.get(), 1);
}

void LogWriter::writeCauseHierarchy(qxArray const* causes, int depth) {
  if (!causes) return;
  std::string const indent(kIndent * depth, ' ');
  for (qxSize i = 0; i < qxGetNumberOfElements(causes); ++i) {
    impl::CauseReader const cause(causes, i);
    file_ << indent << encodeableString(tssv::removeHotLinks(cause.message())) << std::endl;
    writeCauseHierarchy(cause.causes(), depth + 1);
  }
}

}  // namespace diagrouting::utils
