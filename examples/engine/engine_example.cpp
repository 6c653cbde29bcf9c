// Throws a diagnostic, catches it, and reports it as the cause of a warning.

#include "platform/engine/report.hpp"

int main() {
  try {
    tssvThrowIExceptionFromDiagnostic(
        tssvCreateDiagnosticFromIdAndMsg("plant:noFile", u"The file is missing."), nullptr);
  } catch (fl::except::IException const& error) {
    tssvDiagnosticImpl* warning =
        tssvCreateDiagnosticFromIdAndMsg("plant:defaults", u"Using the default gains.");
    tssvAddCauseToLastDiagnosticItem(warning, tssvCreateDiagnosticFromIException(error, true));
    tssvReportAsWarning(warning);
  }
}
