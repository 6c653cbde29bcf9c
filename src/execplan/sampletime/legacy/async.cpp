/*
 * Describes a rate that is driven by an event source, orders such rates and decides whether two of
 * them may be combined. The constructor that takes a task reduces it to a Timing through timingOf,
 * and the other methods work on that copy and on the event source. Ordering goes through the
 * topmost parents, whereas checkIsCombinableWith compares the two rates themselves and reports the
 * first conflict. toQxArray creates the struct array and leaves the filling to addToQxArray.
 */
#include "execplan/sampletime/legacy/async.hpp"

#include "catalogs/execmsgs/st.hpp"
#include "execplan/clock/clock.hpp"
#include "execplan/clock/event_source.hpp"
#include "execplan/task/task.hpp"
#include "execplan/util/order.hpp"
#include "platform/arrays/matrix.hpp"
#include "platform/engine/report.hpp"
#include "platform/engine/text.hpp"

namespace tsexec::execspec::sampletime::legacy {
namespace {

using st = TesselExecution::st;

// Without a time clock only the priority is known, and the other members keep the defaults of
// Timing, among them SS_TIMESOURCE_CALLER. With a clock, the tick type decides: a clock that has
// one counts its own time, and one without it takes the time from the base rate.
AsyncSampleTime::Timing timingOf(task::Task const& task) {
  clock::Clock const* const timeClock = task.timeClock();
  if (!timeClock) return {.priority = task.priority()};
  clock::BuiltInDTypeId const tickType = timeClock->tickCountDataTypeId();
  return {task.priority(), tickType != clock::kNoDataType ? SS_TIMESOURCE_SELF : SS_TIMESOURCE_BASERATE,
          tickType, timeClock->resolution()};
}

}  // namespace

AsyncSampleTime::AsyncSampleTime(clock::EventType eventType, clock::EventSource const* source,
                                 task::Task const* task, app::Application* application)
    : AsyncSampleTime(eventType, source, timingOf(util::required(task, "task")), application) {}

std::string AsyncSampleTime::toString(bool) const {
  return "ASYNC: [" + fl::i18n::to_string(source().identifier()) + ']';
}

qxArray* AsyncSampleTime::toQxArray() const {
  // The order must match the field numbers 0, 1 and 2 in addToQxArray, which writes by position
  // and not by name.
  char const* const fields[] = {"Priority", "TimeSource", "EventSource"};
  auto owner = matrix::adopt(qxCreateStructMatrix(1, 1, std::size(fields), fields));
  qxArray* array = owner.get();
  addToQxArray(0, array);
  return matrix::to_vexor(std::move(owner));
}

void AsyncSampleTime::addToQxArray(std::size_t index, qxArray*& array) const {
  // Checked before the first write, so a call that throws here leaves the array as it was.
  if (qxGetNumberOfFields(array) < 3 || index >= qxGetNumberOfElements(array))
    throw std::invalid_argument("The struct array has no room for the asynchronous sample time.");
  qxSetFieldByNumber(array, index, 0, matrix::to_vexor(matrix::scalar<std::int32_t>(timing_.priority)));
  qxSetFieldByNumber(array, index, 1, matrix::to_vexor(matrix::scalar<std::int32_t>(timing_.timeSource)));
  qxSetFieldByNumber(array, index, 2, source().getAsQxArray());
}

// Merged rates share a topmost parent and are equal at once. Otherwise the kind decides first, so
// the steps below can count on two parents of the same kind.
int AsyncSampleTime::compareWith(SampleTime const& other) const {
  SampleTime const& mine = topmostParent();
  SampleTime const& theirs = other.topmostParent();
  if (&mine == &theirs) return 0;
  if (int const byType = util::compare(mine.rateType(), theirs.rateType())) return byType;
  // This rate may have been merged into a parent of another kind, whose own comparison then
  // applies. Past this line both parents are of the kind SpecificAsync, which the casts below
  // need.
  if (!mine.isSpecificAsync()) return mine.compareWith(theirs);

  auto const& a = dynamic_cast<AsyncSampleTime const&>(mine);
  auto const& b = dynamic_cast<AsyncSampleTime const&>(theirs);
  if (int const byPriority = util::compare(a.timing_.priority, b.timing_.priority)) return byPriority;
  if (int const byTimer = util::compare(a.timing_.timeSource, b.timing_.timeSource)) return byTimer;
  // Tick type and resolution take no part in the order. Two rates that differ only in a resolution
  // of 0.01 and 0.001 compare as equal here, though checkTimeSourceAgainst can still refuse to
  // combine them.
  return clock::compareEventSources(a.source_, b.source_);
}

bool AsyncSampleTime::shareCommonInitiatorWith(AsyncSampleTime const& other) const {
  return source().shareCommonInitiatorWith(other.source());
}

std::u16string AsyncSampleTime::sourceText() const { return source().getAsString(); }

std::string AsyncSampleTime::getTimerSourceAsStrForDisplay() const {
  switch (timing_.timeSource) {
    case SS_TIMESOURCE_BASERATE: return "SS_TIMESOURCE_BASERATE";
    case SS_TIMESOURCE_SELF: return "SS_TIMESOURCE_SELF";
    case SS_TIMESOURCE_CALLER: return "SS_TIMESOURCE_CALLER";
    case SS_TIMESOURCE_SELF_INTERNAL: return "SS_TIMESOURCE_SELF_INTERNAL";
  }
  // Reached only by a value outside the four enumerators, which the fixed underlying type permits.
  // Leaving out a default case lets the compiler point out an enumerator that is missing above.
  return "Timer source not supported";
}

tssvDiagnosticImpl* AsyncSampleTime::checkIsCombinableWith(AsyncSampleTime const& other,
                                                           std::u16string const& ownerName, bool,
                                                           bool checkTimeSource) const {
  if (timing_.priority != other.timing_.priority) {
    return tssvCreateDiagnosticFromMessageID(st::InconsistentAsyncPriority(
        ownerName, sourceText(), timing_.priority, other.sourceText(), other.timing_.priority));
  }
  // The priorities are equal at this point, so testing one of them covers both. The warning does
  // not end the checks.
  if (!priorityIsAssigned()) tssv::warn(st::NotCombinableForAsyncSfcnNotSpecifyPrioirty(ownerName));
  if (checkTimeSource) {
    if (tssvDiagnosticImpl* const problem = checkTimeSourceAgainst(other, ownerName)) return problem;
  }
  // Two custom events go together, and so do two that are not custom; only a mixed pair is
  // refused.
  if (isCustomEvent() == other.isCustomEvent()) return nullptr;
  return tssvCreateDiagnosticFromMessageID(
      st::AsyncCustomCannotCombineWithOtherAsyc(ownerName, sourceText(), other.sourceText()));
}

// The checks build on each other: once the sources are known to be equal, looking at this rate's
// source is enough to choose what else has to agree.
tssvDiagnosticImpl* AsyncSampleTime::checkTimeSourceAgainst(AsyncSampleTime const& other,
                                                            std::u16string const& ownerName) const {
  Timing const& a = timing_;
  Timing const& b = other.timing_;
  if (a.timeSource != b.timeSource) {
    return tssvCreateDiagnosticFromMessageID(
        st::InconsistentAsyncTimeSource(ownerName, sourceText(), getTimerSourceAsStrForDisplay(),
                                        other.sourceText(), other.getTimerSourceAsStrForDisplay()));
  }
  // Two rates that both take their time from the caller are refused although their sources agree.
  if (a.timeSource == SS_TIMESOURCE_CALLER)
    return tssvCreateDiagnosticFromMessageID(st::InvalidAsyncTimeSourceCaller(ownerName, other.sourceText()));
  // Ticks are compared only for tasks that keep their own time; on the base rate there is nothing
  // more to match.
  if (a.timeSource != SS_TIMESOURCE_SELF && a.timeSource != SS_TIMESOURCE_SELF_INTERNAL) return nullptr;

  if (a.tickCountDataTypeId != clock::kNoDataType && a.tickCountDataTypeId != b.tickCountDataTypeId) {
    return tssvCreateDiagnosticFromMessageID(st::InconsistentAsyncClockTickDType(
        ownerName, sourceText(), clock::dataTypeText(a.tickCountDataTypeId), other.sourceText(),
        clock::dataTypeText(b.tickCountDataTypeId)));
  }
  // The resolutions must be exactly equal, without the tolerance that periods get.
  if (a.resolution == b.resolution) return nullptr;
  return tssvCreateDiagnosticFromMessageID(
      st::InconsistentAsyncClockTickSize(ownerName, sourceText(), tssv_dtoa(a.resolution, true),
                                         other.sourceText(), tssv_dtoa(b.resolution, true)));
}

}  // namespace tsexec::execspec::sampletime::legacy
