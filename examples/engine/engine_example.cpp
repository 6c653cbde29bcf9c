// Throws a diagnostic, catches it, and reports it as the cause of a warning. Both are made up, to show how a
// warning and its cause are reported.

#include <iostream>

#include "platform/engine/report.hpp"
#include "platform/foundation/console.hpp"

int main() {
  // Warnings go to the console's error stream. Here they join the explanation on the output stream, so that
  // the whole story reads in one place, on a screen or in a log.
  using services::io::VXStream;
  VXStream::VXErr().push(VXStream::VXOut().defaultSink());

  std::cout << "A made-up missing file, reported as the cause of a warning:" << std::endl;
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
