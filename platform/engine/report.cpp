#include "platform/engine/report.hpp"

#include <mutex>

#include "platform/engine/diagnostic_impl.hpp"
#include "platform/engine/text.hpp"
#include "platform/foundation/console.hpp"
#include "platform/foundation/format.hpp"
#include "platform/runtime/interpreter.hpp"

namespace tssv {
namespace {

std::u16string reportText(tssvDiagnosticImpl const& diagnostic, std::u16string const& indent,
                          std::u16string const& keyword) {
  std::u16string text;
  for (DiagnosticItem const& item : diagnostic.items) {
    text += indent + keyword + removeHotLinks(item.message) + u'\n';
    for (auto const& [file, function, line] : item.stack) {
      text += indent + fl::i18n::to_ustring(
                           fl::format("  In %s (%s, line %d)\n", function.c_str(), file.c_str(), line));
    }
    if (!item.cause.items.empty())
      text += indent + u"Caused by:\n" + reportText(item.cause, indent + u"    ", u"");
  }
  return text;
}

void show(tssvDiagnosticImpl const& diagnostic, std::u16string const& keyword) {
  auto& console = services::io::VXStream::VXErr();
  console.write(reportText(diagnostic, u"", keyword));
  console.flush();
}

Stack readStack(qxArray const* entries) {
  Stack stack;
  for (qxSize i = 0; i < qxGetNumberOfElements(entries); ++i) {
    auto const text = [&](char const* field) {
      qxArray const* const value = qxGetField(entries, i, field);
      return value ? matrix::get_string(value) : "";
    };
    qxArray const* const line = qxGetField(entries, i, "line");
    double const number = line ? qxGetScalar(line) : 0;
    stack.emplace_back(text("file"), text("name"),
                       number >= 0 && number <= INT32_MAX ? static_cast<int>(number) : 0);
  }
  return stack;
}

struct LatestWarning {
  void set(Warning latest) {
    std::lock_guard const lock(mutex);
    warning = std::move(latest);
  }

  std::mutex mutex;
  Warning warning;
};

// Never destroyed: libraries may warn while the process ends.
LatestWarning& latestWarning() {
  static auto* const instance = new LatestWarning;
  return *instance;
}

}  // namespace

Warning lastWarning() {
  std::lock_guard const lock(latestWarning().mutex);
  return latestWarning().warning;
}

void clearLastWarning() { latestWarning().set({}); }

}  // namespace tssv

namespace Tandrel::VException {

VExceptionEnvelope::VExceptionEnvelope(tssv::DiagnosticPtr diagnostic) {
  if (tssvGetNumItemsInDiagnostic(diagnostic.get()) == 0) {
    diagnostic.reset(
        tssvCreateDiagnosticFromIdAndMsg("TS_SERVICES:diagnostic:unknownError", u"Unknown error."));
  }
  diagnostic_ = std::move(diagnostic);
}

VExceptionEnvelope const* VExceptionEnvelope::clone() const { return new VExceptionEnvelope(*this); }

void VExceptionEnvelope::rethrow() const { throw *this; }

char const* VExceptionEnvelope::what() const noexcept { return IException::what(); }

std::string VExceptionEnvelope::GetID() const { return diagnostic_->items.front().id; }

std::u16string VExceptionEnvelope::GetUnicodeMessageTxt() const { return diagnostic_->items.front().message; }

void VExceptionEnvelope::SetStack(qxArray const* stack) {
  auto changed = std::make_shared<tssvDiagnosticImpl>(*diagnostic_);
  changed->items.front().stack = tssv::readStack(stack);
  diagnostic_ = std::move(changed);
}

void VExceptionEnvelope::ShowReport() const { tssv::show(*diagnostic_, u"Error: "); }

}  // namespace Tandrel::VException

void tssvThrowIExceptionFromDiagnostic(tssvDiagnosticImpl*& diagnostic, char const*) {
  throw Tandrel::VException::VExceptionEnvelope(tssv::DiagnosticPtr(std::exchange(diagnostic, nullptr)));
}

void tssvReportAsWarning(tssvDiagnosticImpl*& diagnostic) {
  tssvDiagnosticImpl const warning = tssv::takeOver(diagnostic);
  if (warning.items.empty()) return;
  tssv::latestWarning().set({warning.items.front().id, warning.items.front().message});
  tssv::show(warning, u"Warning: ");
}

tssvDiagnosticImpl* tssvFEVAL_NoThrow(int outputCount, qxArray* outputs[], int inputCount,
                                      qxArray const* const inputs[], char const* name, bool) {
  try {
    auto results = runtime::callFunction(name, outputCount, std::span(inputs, inputs + inputCount));
    for (int i = 0; i < outputCount; ++i) outputs[i] = matrix::to_vexor(std::move(results[i]));
    return nullptr;
  } catch (fl::except::IException const& error) {
    return tssvCreateDiagnosticFromIException(error, true);
  } catch (std::bad_alloc const&) {
    return tssvCreateMemoryAllocationDiagnostic();
  } catch (std::exception const& error) {
    return tssvCreateDiagnosticFromIdAndMsg("Vexor:unexpectedException", fl::i18n::to_ustring(error.what()));
  }
}
