// The tasks of one clock. The domain owns them, and its class says how they are scheduled.

#pragma once

#include "execplan/clock/clock.hpp"
#include "execplan/task/task.hpp"

namespace tsexec::execspec::clock {

class VX_EXPORT ClockDomain {
 public:
  // The domain for the clock's tasking mode; null if that is none of the three.
  static std::unique_ptr<ClockDomain> create(Clock& clock);

  explicit ClockDomain(Clock& clock) : clock_(&clock) {}
  ClockDomain(ClockDomain const&) = delete;
  ClockDomain& operator=(ClockDomain const&) = delete;

  // Whether scheduling is rate-monotonic.
  virtual bool isRMSClockDomain() const = 0;
  virtual TaskingMode getTaskingMode() const = 0;
  virtual ~ClockDomain() = default;

  virtual void setBaseTask(task::Task* task) { baseTask_ = task; }
  // The task that holds the rate; none if no task does.
  virtual void setBaseTask(sampletime::Handle const& rate) { setBaseTask(getTask(rate)); }
  // An empty name becomes "_task" and the number of tasks so far. If the name is taken, the answer is the
  // task that has it, unchanged.
  virtual task::Task* createTask(int priority, Clock* timeClock, std::u16string const& name);

  Clock* clock() const { return clock_; }
  TimeAdvanceMode timeAdvanceMode() const { return clock_->timeAdvanceMode(); }
  task::Task* baseTask() const { return baseTask_; }
  util::OwningMap<task::Task> const& taskMap() const { return taskMap_; }
  void setLegacyBaseRatePriority(int priority) { legacyBaseRatePriority_ = priority; }

  // The oldest task that holds an equal rate, or null.
  task::Task* getTask(sampletime::Handle const& rate) const;
  bool hasTask(task::Task const* task) const;
  bool hasSampleTime(sampletime::Handle const& rate) const;
  // Replace the vector's contents by all tasks, in task order.
  void getTaskTable(std::vector<task::Task*>& table) const { table = sortedTasks(); }
  void getTaskTable(std::vector<task::Task const*>& table) const;
  std::vector<task::Task*> sortedTasks() const;
  bool isSynchronousWith(ClockDomain const& other) const { return areSynchronous(clock_, other.clock_); }

  // 0 for variable steps; otherwise the fundamental rate of all the tasks' rates and `fixedStepSize`.
  double computeFundamentalStepSize(double fixedStepSize) const;
  // In task order, each task without a priority gets the one after that of the task before it; the first
  // gets the base-rate priority.
  void finalizeTaskPriority();
  std::u16string getAsString() const;

 private:
  Clock* const clock_;
  int legacyBaseRatePriority_ = 40;
  util::OwningMap<task::Task> taskMap_;
  task::Task* baseTask_ = nullptr;
};

// All periodic rates run in the base task.
class VX_EXPORT RMSSingleTaskingClockDomain final : public ClockDomain {
 public:
  using ClockDomain::ClockDomain;
  bool isRMSClockDomain() const override { return true; }
  TaskingMode getTaskingMode() const override { return TaskingMode::RMSSingleTasking; }
};

// Each periodic rate has a task of its own.
class VX_EXPORT RMSMultiTaskingClockDomain final : public ClockDomain {
 public:
  using ClockDomain::ClockDomain;
  bool isRMSClockDomain() const override { return true; }
  TaskingMode getTaskingMode() const override { return TaskingMode::RMSMultiTasking; }
};

// The engine names the task of each rate.
class VX_EXPORT CustomTaskingClockDomain final : public ClockDomain {
 public:
  using ClockDomain::ClockDomain;
  bool isRMSClockDomain() const override { return false; }
  TaskingMode getTaskingMode() const override { return TaskingMode::CustomTasking; }
};

}  // namespace tsexec::execspec::clock
