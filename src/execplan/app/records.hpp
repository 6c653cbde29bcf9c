// The stored form of an application: its default clock, that clock's tasks, and their rates. Each record is
// taken from a live object, exchanged with an archive, and after loading builds its object again.
// `serialized` is set once a record has been exchanged.

#pragma once

#include "execplan/app/application.hpp"

namespace tsexec::execspec::app::serialization {

struct VX_EXPORT RateData {
  RateData() = default;
  explicit RateData(Handle const& rate);
  void serialize(Archive& archive);
  // Only continuous, zero-order-hold, continuous-variable and periodic rates come back, and only if
  // `inTable`.
  void reconstructPostDeserialization(SingleTimeDomainApplication* application, Clock* clock,
                                      Task* task) const;

  bool serialized = false;
  double period = 0;
  double offset = 0;
  std::u16string eventSourceName;  // these two only for a continuous-variable rate
  clock::EventType eventType{};
  bool inTable = true;
};

struct VX_EXPORT TaskData {
  TaskData() = default;
  explicit TaskData(Task const* task);
  void serialize(Archive& archive);
  // A name that begins with '_' counts as automatic, and is chosen anew.
  void reconstructPostDeserialization(SingleTimeDomainApplication* application, Clock* clock) const;

  bool serialized = false;
  std::vector<RateData> rates;
  std::int32_t priority = task::kUnassignedPriority;
  std::u16string name;
};

struct VX_EXPORT ClockData {
  explicit ClockData(Clock const* clock);
  void serialize(Archive& archive);
  void reconstructPostDeserialization(SingleTimeDomainApplication* application, Clock* clock) const;

  bool serialized = false;
  TaskingMode taskingMode;
  TimeAdvanceMode timeAdvanceMode;
  double resolution;
  clock::BuiltInDTypeId tickCountDataTypeId;
  std::vector<TaskData> tasks;
};

struct VX_EXPORT SingleTimeDomainRegistryData {
  explicit SingleTimeDomainRegistryData(SingleTimeDomainApplication const* application);
  void serialize(Archive& archive);
  // Fills the default clock and finalizes it, with the stored resolution as its fixed step.
  void reconstructPostDeserialization(SingleTimeDomainApplication* application) const;

  bool serialized = false;
  ClockData clockData;
};

}  // namespace tsexec::execspec::app::serialization
