// The sample time of a part that runs, in a task of its own, whenever one event source fires.

#pragma once

#include "execplan/sampletime/sample_time.hpp"

struct tssvDiagnosticImpl;

namespace tsexec::execspec::sampletime::legacy {

// Where a task takes its time from.
enum TimerSource : std::int32_t {
  SS_TIMESOURCE_BASERATE,
  SS_TIMESOURCE_SELF,
  SS_TIMESOURCE_CALLER,
  SS_TIMESOURCE_SELF_INTERNAL,
};

class VX_EXPORT AsyncSampleTime final : public MergeableSampleTime {
 public:
  // What the rate copies from its task and that task's time clock. Later changes to them do not reach it.
  struct Timing {
    int priority = task::kUnassignedPriority;
    TimerSource timeSource = SS_TIMESOURCE_CALLER;
    clock::BuiltInDTypeId tickCountDataTypeId = clock::kNoDataType;
    double resolution = clock::kNoResolution;
  };

  AsyncSampleTime(clock::EventType eventType, clock::EventSource const* source, task::Task const* task,
                  app::Application* application);
  AsyncSampleTime(clock::EventType eventType, clock::EventSource const* source, Timing const& timing,
                  app::Application* application)
      : MergeableSampleTime(application), timing_(timing), source_(source), eventType_(eventType) {}

  RateType rateType() const override { return RateType::SpecificAsync; }
  bool isBoundToATask() const override { return true; }
  rate::Encoding encoding() const override { return {rate::kEventPeriod, kAsyncOffset}; }
  std::string toString(bool) const override;
  // A struct with the fields "Priority", "TimeSource" and "EventSource".
  qxArray* toQxArray() const override;
  // Writes those three into the first three fields of one element of a struct array.
  void addToQxArray(std::size_t index, qxArray*& array) const;
  // Compares the topmost parents, which may be of any kind. Asynchronous rates sort by priority, timer source
  // and event source.
  int compareWith(SampleTime const& other) const override;

  Timing const& timing() const { return timing_; }
  bool priorityIsAssigned() const { return timing_.priority != task::kUnassignedPriority; }
  bool isCustomEvent() const { return eventType_ == clock::EventType::Custom; }
  bool shareCommonInitiatorWith(AsyncSampleTime const& other) const;
  clock::EventSource const* getEventSourceForErrorReporting() const { return source_; }
  std::u16string sourceText() const;
  std::string getTimerSourceAsStrForDisplay() const;

  // Null if the rates may be combined; otherwise the first problem, as a diagnostic that the caller owns.
  // Warns if neither has a priority. The flag without a name has no effect.
  [[nodiscard]] tssvDiagnosticImpl* checkIsCombinableWith(AsyncSampleTime const& other,
                                                          std::u16string const& ownerName, bool,
                                                          bool checkTimeSource) const;

 private:
  static constexpr double kAsyncOffset = std::numeric_limits<std::int32_t>::min();

  clock::EventSource const& source() const { return util::required(source_, "event source"); }
  tssvDiagnosticImpl* checkTimeSourceAgainst(AsyncSampleTime const& other,
                                             std::u16string const& ownerName) const;

  Timing const timing_;
  clock::EventSource const* const source_;
  clock::EventType const eventType_;
};

}  // namespace tsexec::execspec::sampletime::legacy
