// The application whose clocks all share one time line, and the library's entry point. application.hpp
// describes the operations.

#pragma once

#include <map>

#include "execplan/app/application.hpp"
#include "execplan/clock/clock_domain.hpp"
#include "execplan/clock/event_source.hpp"

namespace tsexec::execspec::app {

using clock::ClockDomain;

namespace serialization {
struct SingleTimeDomainRegistryData;
}

// The caller owns the application. Variable steps with multitasking are an error.
VX_EXPORT SingleTimeDomainApplication* CreateSingleTimeDomainApplication(TimeAdvanceMode timeAdvanceMode,
                                                                         TaskingMode taskingMode);

class VX_EXPORT SingleTimeDomainApplication final : public Application {
 public:
  SingleTimeDomainApplication(TimeAdvanceMode timeAdvanceMode, TaskingMode taskingMode);
  ~SingleTimeDomainApplication() override;

  TaskingMode getTaskingMode(Clock const* clock) const override;
  int compareSampleTimes(SampleTime const& a, SampleTime const& b) const override;
  Task* getBaseTask(Clock const* clock) const override;
  bool hasTask(Clock const* clock, Task const* task) const override;
  std::uint64_t getNumTasks(Clock const* clock) const override;
  std::uint32_t getNumTasks() const override;
  std::vector<Task const*> getTasks(Clock const* clock) const override;
  Task* getTask(Handle const& rate) const override { return rate ? getTask(*rate) : nullptr; }
  int compareTaskPriority(Task const& a, Task const& b) const override;
  Clock* getDefaultClock() const override { return defaultClock_; }
  Clock* getClock(Handle const& rate) const override;
  Clock* getClock(std::u16string const& name) const override;
  clock::Clocks const& getClocks() const override { return clocks_; }

  Handle registerContinuousSampleTime(Clock* clock) override;
  Handle registerZOHContinuousSampleTime(Clock* clock) override;
  Handle registerContinuousVariableSampleTime(EventSource const* source, Clock* clock) override;
  Handle registerTriggeredSampleTime(Handle const& source) override;
  Handle legacyUpdateSourceTsOfTriggeredTs(Handle const& triggered, Handle const& newSource) override;
  Handle registerDiscreteSampleTime(Task* task, unsigned long periodTicks,
                                    unsigned long offsetTicks) override;
  Handle registerUnionSampleTime(Handles const& rates, std::u16string const& ownerName,
                                 EventSource const* source, ReportErrLevel level) override;
  Handle registerUnionSampleTime(Handle const& unionSampleTime, std::u16string const& ownerName,
                                 EventSource const* source, ReportErrLevel level) override;
  Handle registerCompositeSampleTime(Handles const& rates) override;
  Handle registerSampleTime(Handle const& rate, Task* task) override;
  Handle registerModelWideEventSampleTime(clock::ModelWideEventSource const* source) override;
  void mergeSampleTimes(Handle const& first, Handle const& second) override;
  Handle legacyRegisterRate(double period, double offset, Clock* clock, int priority) override;
  Handle registerRate(double period, double offset, Task* task) override;
  Handle legacyRegisterRateSpec(double period, double offset) override;

  Task* createTask(Clock* clock, int priority, Clock* timeClock, std::u16string const& name) override;
  Task* createTask(Clock* clock, int priority) override { return createTask(clock, priority, clock, u""); }
  Clock* createClock(std::u16string const& name, TimeAdvanceMode timeAdvanceMode,
                     TaskingMode taskingMode) override;
  Clock* registerClock(EventSource const* source) override;

  void syncWithSampleTimeTable(sampletime::legacy::SampleTimeTable const& table) override;
  void finalizeClockDomain(Clock* clock, double fixedStepSize, double tickTypeSelector) override;
  std::u16string getAsString() const override;
  void setLegacyBaseRatePriority(int priority) override;
  void checkSampleTimeCompatible(Handle const& a, Handle const& b, std::u16string const& ownerName,
                                 ReportErrLevel level) const override;
  void serialize(Archive& archive) override;

  // ---- For the library's other classes

  // The clock's domain, made if need be; null if its tasking mode is none of the three.
  ClockDomain* registerClockDomain(Clock* clock);
  ClockDomain* getClockDomain(Clock const* clock) const;
  Task* getTask(SampleTime const& rate) const;
  // The first task that this very object was bound to, or null.
  Task* getBoundTask(SampleTime const& rate) const;

  void bindSampleTimeWithTask(Handle const& rate, Task* task);
  // The task's equal rate, or an empty handle, for the kinds that tasks share; other kinds answer themselves.
  Handle getSampleTimeToReturn(Handle const& rate, Task* task) const;
  Handle getUnionSampleTimeToReturn(Handle const& rate);
  Handle registerLegacySampleTime(double period, double offset, Task* task);
  Handle legacyRegisterLegacySampleTime(double period, double offset, Clock* clock, int priority);

  // Keeps the source until the application is deleted.
  EventSource const* adoptEventSource(std::unique_ptr<EventSource> source);
  // Rebuilds the application from the record that serialize() has read.
  void postDeserialization();

 private:
  static void checkModes(TimeAdvanceMode timeAdvanceMode, TaskingMode taskingMode);
  void createDefaultClock(TimeAdvanceMode timeAdvanceMode);
  Clock* addClock(std::unique_ptr<Clock> clock);
  Clock* orDefault(Clock* clock) const { return clock ? clock : defaultClock_; }

  Handle registerInTaskOfItsOwn(double period, double offset, ClockDomain& domain, int priority);
  Handle findAsyncSampleTime(EventSource const& source) const;
  void chooseBaseTask(ClockDomain& domain, double step);
  void addCommonRatesToTasks(ClockDomain& domain);
  void discardClocksAndRates();

  struct TriggeredEntry {
    Handle source;
    Handle triggered;
  };

  std::vector<std::unique_ptr<EventSource>> eventSources_;
  TaskingMode taskingMode_;
  std::vector<std::unique_ptr<ClockDomain>> clockDomains_;
  clock::Clocks clocks_;
  Clock* defaultClock_ = nullptr;
  Handles unionSampleTimes_;
  std::map<SampleTime const*, Task*> sampleTimeTasks_;
  std::map<clock::ModelWideEventSource const*, Handle> modelWideEventSampleTimes_;
  // Not a map: binding and merging change the order of sources that are here already.
  std::vector<TriggeredEntry> triggeredSampleTimes_;
  Handles rateSpecs_;
  std::vector<Task*> tasks_;  // of all domains, sorted whenever one is added
  std::unique_ptr<serialization::SingleTimeDomainRegistryData> registryData_;
};

}  // namespace tsexec::execspec::app
