/*
 * Shows routed records on the command line. processMessage first offers each record to the test
 * listener, then drops those of stages and sends the rest by severity to one of three display
 * functions. Warnings and errors are first rebuilt as engine diagnostics from the record's
 * attributes, while information is printed as plain text.
 */
#include "diagrouting/command_line.hpp"

#include "diagrouting/attributes.hpp"
#include "diagrouting/diagnostic_utils.hpp"
#include "diagrouting/messaging_util.hpp"
#include "platform/engine/report.hpp"
#include "platform/foundation/console.hpp"

namespace diagrouting::utils {
namespace {

using Severity = intf::TesselMessagingUtil::Severity;
using Tandrel::VException::VExceptionEnvelope;

// The stack at hand is that of the routing, not of the error.
class VExceptionEnvelopeNoStack : public VExceptionEnvelope {
 public:
  // Works on a copy of the envelope and gives it a stack of no frames, so the report names no
  // place in the routing code.
  explicit VExceptionEnvelopeNoStack(VExceptionEnvelope const& error) : VExceptionEnvelope(error) {
    SetStack(matrix::adopt(qxCreateStackStruct(0)).get());
  }
};

tssv::DiagnosticPtr diagnosticOf(MessageRecordDataUC const& record, bool skipObjects) {
  return DVUtils::formDiagnostic(record.valueOr<std::u16string>(AttributeNames::MessageId()),
                                 record.valueOr<std::u16string>(AttributeNames::Message()),
                                 record.valueOr<SharedQxArrPtr>(AttributeNames::Causes()),
                                 record.valueOr<SharedQxArrPtr>(AttributeNames::Objects()), skipObjects);
}

void showInformation(MessageRecordDataUC const& record) {
  services::io::uout console;
  console << record.valueOr<std::u16string>(AttributeNames::Message()) << std::endl;
}

void showWarning(MessageRecordDataUC const& record) {
  tssvDiagnosticImpl* warning = diagnosticOf(record, true).release();
  tssvWarning(nullptr, warning, 0, "");
}

void showError(MessageRecordDataUC const& record) {
  try {
    // Thrown only to be caught below: this turns the diagnostic into an envelope, which can show
    // its report. An exception of another type would leave this function.
    tssvThrowIExceptionFromDiagnostic(diagnosticOf(record, false).release(), nullptr);
  } catch (VExceptionEnvelope const& error) {
    VExceptionEnvelopeNoStack(error).ShowReport();
  }
}

}  // namespace

void CommandLineMessageProcessor::notifyTestListeners(MessageRecordDataUC const& record) const {
  // The second test matters because calling an empty boost::function throws.
  if (!testListenerOn_ || !testListener_) return;
  TestListener const listener = testListener_;  // it may replace itself
  listener(record);
}

void CommandLineMessageProcessor::processMessage(MessageRecordDataUC const& record) {
  notifyTestListeners(record);
  // Presence decides, not the value, since a stage's stop carries 0. The listener has already seen
  // the record by now.
  if (int stageState = 0; record.getValue(AttributeNames::StageState(), stageState)) return;

  // A record without a severity counts as 0, and any value not named below is shown as
  // information.
  switch (static_cast<Severity>(record.valueOr(AttributeNames::Severity(), 0))) {
    case Severity::Warning:
    case Severity::HighPriorityWarning: return showWarning(record);
    case Severity::Error: return showError(record);
    default: return showInformation(record);
  }
}

}  // namespace diagrouting::utils
