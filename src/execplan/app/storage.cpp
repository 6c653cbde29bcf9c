// Saving and loading the application.

#include "execplan/app/records.hpp"
#include "execplan/app/single_time_domain_application.hpp"
#include "platform/engine/executil/traits.hpp"

namespace tsexec::execspec::app {

void SingleTimeDomainApplication::serialize(Archive& archive) {
  using Record = serialization::SingleTimeDomainRegistryData;
  archive.declareType("tsexec::execspec::app::SingleTimeDomainApplication");
  // A record can only be taken from an application, so one is made from the present state even
  // when loading; the archive then overwrites its fields.
  registryData_ = std::make_unique<Record>(this);
  // Rebuilding waits until loading is done, since it needs the complete record. The action keeps
  // `this`, so the application must still exist when it runs.
  if (archive.isLoading()) archive.setPostLoadAction([this] { postDeserialization(); });
  Record* record = registryData_.get();
  tsexec::util::serialization::traits<Record*>::serialize(archive, record);
  archive.digest("std::unique_ptr<T, Deleter>");
}

void SingleTimeDomainApplication::postDeserialization() {
  serialization::ClockData const& stored = util::required(registryData_.get(), "stored record").clockData;
  // The stored modes are checked before anything is discarded, so a rejected archive leaves the
  // present clocks and rates in place.
  if (stored.taskingMode < TaskingMode::RMSSingleTasking || stored.taskingMode > TaskingMode::CustomTasking)
    throw tsexec::util::serialization::ArchiveError("The archive holds an unknown tasking mode.");
  checkModes(stored.timeAdvanceMode, stored.taskingMode);

  discardClocksAndRates();
  // The mode comes first because `createDefaultClock` reads it, and the record then fills that new
  // default clock.
  taskingMode_ = stored.taskingMode;
  createDefaultClock(stored.timeAdvanceMode);
  registryData_->reconstructPostDeserialization(this);
}

// The event sources stay, since handles that the caller still holds may point to them.
void SingleTimeDomainApplication::discardClocksAndRates() {
  // Entries that refer to tasks and clocks by plain pointer are dropped before the clocks and
  // domains themselves.
  unionSampleTimes_.clear();
  sampleTimeTasks_.clear();
  modelWideEventSampleTimes_.clear();
  triggeredSampleTimes_.clear();
  rateSpecs_.clear();
  tasks_.clear();
  defaultClock_ = nullptr;
  clocks_.clear();
  clockDomains_.clear();
}

}  // namespace tsexec::execspec::app
