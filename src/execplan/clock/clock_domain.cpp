/*
 * Keeps the tasks of one clock, finds them by rate, and settles their order and priorities. Tasks
 * enter through createTask, and the task map owns them, so the pointers handed out are borrowed.
 * Sorting works on a copy of the pointers and leaves the map's own order alone.
 */
#include "execplan/clock/clock_domain.hpp"

#include "execplan/app/application.hpp"
#include "execplan/sampletime/legacy/table.hpp"
#include "execplan/util/order.hpp"
#include "platform/foundation/i18n.hpp"

namespace tsexec::execspec::clock {

using sampletime::Handle;
using task::Task;

std::unique_ptr<ClockDomain> ClockDomain::create(Clock& clock) {
  switch (clock.taskingMode()) {
    case TaskingMode::RMSSingleTasking: return std::make_unique<RMSSingleTaskingClockDomain>(clock);
    case TaskingMode::RMSMultiTasking: return std::make_unique<RMSMultiTaskingClockDomain>(clock);
    case TaskingMode::CustomTasking: return std::make_unique<CustomTaskingClockDomain>(clock);
  }
  return nullptr;
}

Task* ClockDomain::createTask(int priority, Clock* timeClock, std::u16string const& name) {
  std::u16string const key =
      name.empty() ? fl::i18n::to_ustring("_task" + std::to_string(taskMap_.size())) : name;
  auto task = std::make_unique<Task>(*clock_, key, timeClock);
  task->priority(priority);
  // The map keeps an existing entry, so for a taken name the task just built is dropped together
  // with its priority and time clock.
  return taskMap_.insert(key, std::move(task)).first;
}

Task* ClockDomain::getTask(Handle const& rate) const {
  for (Task* const task : taskMap_) {
    if (task->findRate(rate)) return task;
  }
  return nullptr;
}

bool ClockDomain::hasTask(Task const* task) const {
  return std::find(taskMap_.begin(), taskMap_.end(), task) != taskMap_.end();
}

bool ClockDomain::hasSampleTime(Handle const& rate) const {
  // For a continuous rate the answer depends on the clock alone: it is true once the clock has
  // registered its own, even if no task holds the rate.
  return rate->isContinuous() ? static_cast<bool>(clock_->continuousSampleTime()) : getTask(rate) != nullptr;
}

void ClockDomain::getTaskTable(std::vector<Task const*>& table) const {
  std::vector<Task*> const sorted = sortedTasks();
  table.assign(sorted.begin(), sorted.end());
}

std::vector<Task*> ClockDomain::sortedTasks() const {
  std::vector<Task*> table(taskMap_.begin(), taskMap_.end());
  util::mergeSort(table, util::CompareObjectOfPtr());
  return table;
}

double ClockDomain::computeFundamentalStepSize(double fixedStepSize) const {
  if (timeAdvanceMode() == TimeAdvanceMode::VariableStep) return 0;
  sampletime::legacy::SampleTimeTable table;
  for (Task const* const task : taskMap_) {
    for (Handle const& rate : task->rates()) table.addTsToTable(rate);
  }
  return table.computeFundamentalRate(fixedStepSize);
}

void ClockDomain::finalizeTaskPriority() {
  // A nonzero direction makes the numbers rise from task to task, and zero makes them fall.
  std::int64_t const step = clock_->application()->getPriorityDirection() != 0 ? 1 : -1;
  int next = legacyBaseRatePriority_;
  // The order is fixed before the first priority is assigned. With a base of 40 and a step of -1,
  // tasks with none, 30 and none end up with 40, 30 and 29.
  for (Task* const task : sortedTasks()) {
    if (!task->hasPriority()) task->priority(next);
    // The sum is taken in 64 bits so that it cannot overflow. The lower bound stays one above
    // kUnassignedPriority, or an assigned number could read as a missing one.
    next = static_cast<int>(std::clamp<std::int64_t>(task->priority() + step, task::kUnassignedPriority + 1,
                                                     std::numeric_limits<int>::max()));
  }
}

std::u16string ClockDomain::getAsString() const {
  std::u16string text = u"ClockDomain {\n" + clock_->name();
  for (Task const* const task : taskMap_) text += task::legacyPrintTaskAsString(task);
  return text + u" }\n";
}

}  // namespace tsexec::execspec::clock
