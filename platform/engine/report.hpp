// What becomes of a diagnostic: it is thrown, or shown as a warning.
//
// Reports go straight to the console's error stream, never through the routing of messages, which itself ends
// here. They show each item's message without its hyperlink markup, its stack and, indented, its causes:
//
//   Warning: The model did not load.
//     In load (models/load.m, line 12)
//   Caused by:
//       The file is missing.

#pragma once

#include "platform/arrays/array.hpp"
#include "platform/engine/diagnostic.hpp"

namespace Tandrel::VException {

// The exception that carries a diagnostic. Its identifier and text are those of the first item.
class VX_EXPORT VExceptionEnvelope : public fl::except::IUserException, public std::exception {
 public:
  // A diagnostic without items becomes the error "TS_SERVICES:diagnostic:unknownError".
  explicit VExceptionEnvelope(tssv::DiagnosticPtr diagnostic);

  VExceptionEnvelope const* clone() const override;
  [[noreturn]] void rethrow() const override;
  char const* what() const noexcept override;
  std::string GetID() const override;
  std::u16string GetUnicodeMessageTxt() const override;

  tssvDiagnosticImpl const* diagnostic() const { return diagnostic_.get(); }

  // Gives the first item the entries of a qxCreateStackStruct array, which stays the caller's. Copies of the
  // envelope keep their stack.
  void SetStack(qxArray const* stack);
  // Prints the report, which begins with "Error: ".
  void ShowReport() const;

 private:
  std::shared_ptr<tssvDiagnosticImpl const> diagnostic_;
};

}  // namespace Tandrel::VException

// These take the diagnostic over. The arguments without a name have no effect.
[[noreturn]] VX_EXPORT void tssvThrowIExceptionFromDiagnostic(tssvDiagnosticImpl*& diagnostic, char const*);
VX_EXPORT void tssvReportAsWarning(tssvDiagnosticImpl*& diagnostic);
inline void tssvWarning(std::nullptr_t, tssvDiagnosticImpl*& diagnostic, int, char const*) {
  tssvReportAsWarning(diagnostic);
}

[[noreturn]] inline void tssvThrowIExceptionFromDiagnostic(tssvDiagnosticImpl*&& diagnostic, char const*) {
  tssvThrowIExceptionFromDiagnostic(diagnostic, nullptr);
}
inline void tssvReportAsWarning(tssvDiagnosticImpl*&& diagnostic) { tssvReportAsWarning(diagnostic); }

// Calls an interpreter function as xfnCallVexor does. Answers null, or its error as a new diagnostic.
[[nodiscard]] VX_EXPORT tssvDiagnosticImpl* tssvFEVAL_NoThrow(int outputCount, qxArray* outputs[],
                                                              int inputCount, qxArray const* const inputs[],
                                                              char const* name, bool);

namespace tssv {

// From an identifier to its error or warning in one step.
[[noreturn]] inline void throwError(resource_core::BaseMsgID const& id) {
  tssvThrowIExceptionFromDiagnostic(tssvCreateDiagnosticFromMessageID(id), nullptr);
}
inline void warn(resource_core::BaseMsgID const& id) {
  tssvReportAsWarning(tssvCreateDiagnosticFromMessageID(id));
}

struct Warning {
  std::string id;
  std::u16string message;
};

// The first item of the process's latest warning; both texts are empty if there has been none.
VX_EXPORT Warning lastWarning();
VX_EXPORT void clearLastWarning();

}  // namespace tssv
