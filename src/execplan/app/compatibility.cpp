// Whether two sample times may be combined.

#include "catalogs/execmsgs/st.hpp"
#include "execplan/app/single_time_domain_application.hpp"
#include "execplan/sampletime/legacy/async.hpp"
#include "platform/engine/report.hpp"
#include "platform/engine/text.hpp"

namespace tsexec::execspec::app {
namespace {

// One of the two rates. Only a specific asynchronous rate has a text or can be custom.
struct Side {
  // For a rate of another kind the text stays empty and custom stays false, so it clashes with a
  // custom event but not with an ordinary asynchronous rate.
  Side(Handle const& rate, Task const* itsTask) : task(itsTask) {
    if (auto const* const async = rate.as<sampletime::legacy::AsyncSampleTime>()) {
      text = async->sourceText();
      custom = async->isCustomEvent();
    }
  }

  Task const* task;
  std::u16string text;
  bool custom = false;
};

// An error ends the whole check at the first problem, whereas after a warning the remaining checks
// still run.
void report(resource_core::BaseMsgID const& problem, bool asWarning) {
  if (!asWarning) tssv::throwError(problem);
  tssv::warn(problem);
}

// Priorities 5 and 6 are a mismatch, which only ReportWarning softens. In the second branch both
// priorities are equal, so asking the first task speaks for both; ReportPriorityWarning softens
// that case too.
void checkPriorities(Side const& a, Side const& b, std::u16string const& ownerName, ReportErrLevel level) {
  using st = TesselExecution::st;
  bool const lenient = level == ReportErrLevel::ReportWarning;
  if (a.task->priority() != b.task->priority()) {
    report(st::InconsistentAsyncPriority(ownerName, a.text, a.task->priority(), b.text, b.task->priority()),
           lenient);
  } else if (!a.task->hasPriority()) {
    report(st::NotCombinableForAsyncSfcnNotSpecifyPrioirty(ownerName),
           lenient || level == ReportErrLevel::ReportPriorityWarning);
  }
}

// Two different clocks are acceptable if their tick type and resolution agree. With warnings, one
// pair of clocks can be reported for both.
void checkTimeClocks(Side const& a, Side const& b, std::u16string const& ownerName, ReportErrLevel level) {
  using st = TesselExecution::st;
  bool const lenient = level == ReportErrLevel::ReportWarning;
  Clock const& clockA = *a.task->timeClock();
  Clock const& clockB = *b.task->timeClock();
  if (&clockA == &clockB) return;
  if (clockA.tickCountDataTypeId() != clockB.tickCountDataTypeId()) {
    report(st::InconsistentAsyncClockTickDType(ownerName, a.text,
                                               clock::dataTypeText(clockA.tickCountDataTypeId()), b.text,
                                               clock::dataTypeText(clockB.tickCountDataTypeId())),
           lenient);
  }
  // The comparison is exact, so even a tiny rounding difference between the resolutions counts.
  if (clockA.resolution() != clockB.resolution()) {
    report(st::InconsistentAsyncClockTickSize(ownerName, a.text, tssv_dtoa(clockA.resolution(), true), b.text,
                                              tssv_dtoa(clockB.resolution(), true)),
           lenient);
  }
}

}  // namespace

void SingleTimeDomainApplication::checkSampleTimeCompatible(Handle const& a, Handle const& b,
                                                            std::u16string const& ownerName,
                                                            ReportErrLevel level) const {
  Side const first(a, getTask(*a));
  Side const second(b, getTask(*b));
  // Rates of one task need no further check. Two rates that are both without a task also end here,
  // since both pointers are null.
  if (first.task == second.task) return;
  // Raised whatever the level is, and before the test for missing tasks, so it also applies when
  // only one side is bound.
  if (first.custom != second.custom)
    tssv::throwError(
        TesselExecution::st::AsyncCustomCannotCombineWithOtherAsyc(ownerName, first.text, second.text));
  // The checks below dereference both tasks; with only one bound there is nothing to compare.
  if (!first.task || !second.task) return;
  checkPriorities(first, second, ownerName, level);
  checkTimeClocks(first, second, ownerName, level);
}

}  // namespace tsexec::execspec::app
