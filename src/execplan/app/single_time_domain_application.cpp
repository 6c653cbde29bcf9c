// Construction, clocks, tasks and queries.

#include "execplan/app/single_time_domain_application.hpp"

#include "catalogs/execmsgs/st.hpp"
#include "execplan/app/records.hpp"
#include "execplan/util/order.hpp"
#include "platform/engine/report.hpp"

namespace tsexec::execspec::app {

SingleTimeDomainApplication* CreateSingleTimeDomainApplication(TimeAdvanceMode timeAdvanceMode,
                                                               TaskingMode taskingMode) {
  return new SingleTimeDomainApplication(timeAdvanceMode, taskingMode);
}

SingleTimeDomainApplication::SingleTimeDomainApplication(TimeAdvanceMode timeAdvanceMode,
                                                         TaskingMode taskingMode)
    : taskingMode_(taskingMode) {
  // The modes are checked before a clock is made. `taskingMode_` must be set by then, because
  // `createDefaultClock` reads it.
  checkModes(timeAdvanceMode, taskingMode);
  createDefaultClock(timeAdvanceMode);
}

SingleTimeDomainApplication::~SingleTimeDomainApplication() = default;

void SingleTimeDomainApplication::checkModes(TimeAdvanceMode timeAdvanceMode, TaskingMode taskingMode) {
  // The one combination refused. Loading runs the same check on the stored modes, so an archive
  // can't bring in what the constructor rejects.
  if (timeAdvanceMode == TimeAdvanceMode::VariableStep && taskingMode == TaskingMode::RMSMultiTasking)
    tssv::throwError(TesselExecution::st::VariableStepSolverNotSupportedInMultiTasking());
}

void SingleTimeDomainApplication::createDefaultClock(TimeAdvanceMode timeAdvanceMode) {
  defaultClock_ = createClock(u"", timeAdvanceMode, taskingMode_);
  defaultClock_->needsToProvideTimeDuringExecution(true);
}

Clock* SingleTimeDomainApplication::createClock(std::u16string const& name, TimeAdvanceMode timeAdvanceMode,
                                                TaskingMode taskingMode) {
  return addClock(std::make_unique<Clock>(*this, name, timeAdvanceMode, taskingMode));
}

Clock* SingleTimeDomainApplication::registerClock(EventSource const* source) {
  return addClock(std::make_unique<Clock>(*this, source));
}

Clock* SingleTimeDomainApplication::addClock(std::unique_ptr<Clock> clock) {
  // The name is copied first because ownership of the clock moves away in the next statement.
  std::u16string const name = clock->name();
  Clock* const stored = clocks_.insert(name, std::move(clock)).first;
  registerClockDomain(stored);
  return stored;
}

ClockDomain* SingleTimeDomainApplication::registerClockDomain(Clock* clock) {
  if (ClockDomain* const known = getClockDomain(clock)) return known;
  auto created = ClockDomain::create(util::required(clock, "clock"));
  if (!created) return nullptr;
  // The domain must be in the list before the base task is made. `createTask` calls this method
  // again for the same clock, and it has to find the domain there instead of creating another.
  // Only single tasking gets its base task at this point.
  ClockDomain* const domain = clockDomains_.emplace_back(std::move(created)).get();
  if (domain->getTaskingMode() == TaskingMode::RMSSingleTasking)
    domain->setBaseTask(createTask(clock, task::kUnassignedPriority));
  return domain;
}

ClockDomain* SingleTimeDomainApplication::getClockDomain(Clock const* clock) const {
  for (auto const& domain : clockDomains_) {
    if (domain->clock() == clock) return domain.get();
  }
  return nullptr;
}

Task* SingleTimeDomainApplication::createTask(Clock* clock, int priority, Clock* timeClock,
                                              std::u16string const& name) {
  ClockDomain& domain = util::required(registerClockDomain(orDefault(clock)), "clock's domain");
  Task* const task = domain.createTask(priority, timeClock, name);
  // The domain may hand back a task that is already listed, so it is added only once. Sorting
  // follows in either case, which keeps the list in task order after each call.
  if (std::ranges::find(tasks_, task) == tasks_.end()) tasks_.push_back(task);
  util::mergeSort(tasks_, util::CompareObjectOfPtr());
  return task;
}

void SingleTimeDomainApplication::setLegacyBaseRatePriority(int priority) {
  util::required(getClockDomain(defaultClock_), "clock's domain").setLegacyBaseRatePriority(priority);
}

EventSource const* SingleTimeDomainApplication::adoptEventSource(std::unique_ptr<EventSource> source) {
  return eventSources_.emplace_back(std::move(source)).get();
}

TaskingMode SingleTimeDomainApplication::getTaskingMode(Clock const* clock) const {
  TaskingMode const mode = util::required(clock, "clock").taskingMode();
  // Multitasking with just one task is reported as single tasking. A multitasking clock with 1
  // task answers `RMSSingleTasking`; with 0 or 2 tasks it answers `RMSMultiTasking`. The clock's
  // own setting is not changed.
  return mode == TaskingMode::RMSMultiTasking && getNumTasks(clock) == 1 ? TaskingMode::RMSSingleTasking
                                                                         : mode;
}

int SingleTimeDomainApplication::compareSampleTimes(SampleTime const& a, SampleTime const& b) const {
  // The rates themselves decide first, and tasks only break a tie. Equal rates count as the same
  // if either is unbound or both have the same task; otherwise the order of their tasks decides. A
  // rate without a known task sorts before one that has a task.
  if (int const byRate = a.compareAsFuncTs(b)) return byRate;
  if (!a.isBoundToATask() || !b.isBoundToATask()) return 0;
  Task const* const taskA = getTask(a);
  Task const* const taskB = getTask(b);
  if (taskA == taskB) return 0;
  // Some kinds call themselves bound before any task has them.
  if (!taskA || !taskB) return taskA ? 1 : -1;
  return *taskA < *taskB ? -1 : 1;
}

int SingleTimeDomainApplication::compareTaskPriority(Task const& a, Task const& b) const {
  // Without two priorities there is no order, and the special value says so; callers must not read
  // it as less or greater. Otherwise the numbers are compared, and a priority direction of 0
  // reverses the sign, so the same pair, say 10 and 20, ranks the opposite way.
  if (!a.hasPriority() || !b.hasPriority()) return sampletime::kNotComparable;
  int const byNumber = util::compare(a.priority(), b.priority());
  return getPriorityDirection() != 0 ? byNumber : -byNumber;
}

Task* SingleTimeDomainApplication::getBaseTask(Clock const* clock) const {
  ClockDomain const* const domain = getClockDomain(clock);
  // Null covers both a clock without a domain and a domain that is not rate-monotonic. Loading
  // relies on this to decide whether to reuse the base task or create one.
  return domain && domain->isRMSClockDomain() ? domain->baseTask() : nullptr;
}

bool SingleTimeDomainApplication::hasTask(Clock const* clock, Task const* task) const {
  ClockDomain const* const domain = getClockDomain(clock);
  return domain && domain->hasTask(task);
}

std::uint64_t SingleTimeDomainApplication::getNumTasks(Clock const* clock) const {
  ClockDomain const* const domain = getClockDomain(clock);
  // An unknown clock counts as having no tasks; it is not an error.
  return domain ? domain->taskMap().size() : 0;
}

std::uint32_t SingleTimeDomainApplication::getNumTasks() const {
  std::size_t count = 0;
  for (auto const& domain : clockDomains_) count += domain->taskMap().size();
  return static_cast<std::uint32_t>(count);
}

std::vector<Task const*> SingleTimeDomainApplication::getTasks(Clock const* clock) const {
  std::vector<Task const*> table;
  if (ClockDomain const* const domain = getClockDomain(clock)) domain->getTaskTable(table);
  return table;
}

Task* SingleTimeDomainApplication::getTask(SampleTime const& rate) const {
  bool const fixedStep = defaultClock_->timeAdvanceMode() == TimeAdvanceMode::FixedStep;
  // These kinds belong to the default clock's base task, whatever they were bound to. Zero-order
  // hold joins them only under fixed steps; under variable steps it is looked up by its binding,
  // like the remaining kinds.
  if (rate.isContinuous() || rate.isVariable() || (rate.isZOHContinuous() && fixedStep)) {
    ClockDomain const* const domain = getClockDomain(defaultClock_);
    return domain ? domain->baseTask() : nullptr;
  }
  return getBoundTask(rate);
}

Task* SingleTimeDomainApplication::getBoundTask(SampleTime const& rate) const {
  // The lookup goes by address, so an equal rate held in a different object is not found.
  auto const entry = sampleTimeTasks_.find(&rate);
  return entry == sampleTimeTasks_.end() ? nullptr : entry->second;
}

Clock* SingleTimeDomainApplication::getClock(Handle const& rate) const {
  if (!rate) return nullptr;
  // The first domain that has the rate wins, in the order in which the domains were registered.
  for (auto const& domain : clockDomains_) {
    if (domain->hasSampleTime(rate)) return domain->clock();
  }
  return nullptr;
}

Clock* SingleTimeDomainApplication::getClock(std::u16string const& name) const {
  Clock* const clock = clocks_.find(name);
  // A clock can be stored and yet have no domain, if none could be created for it. Such a clock is
  // treated as not found, and so is an unknown name.
  return getClockDomain(clock) ? clock : nullptr;
}

std::u16string SingleTimeDomainApplication::getAsString() const {
  std::u16string text;
  for (auto const& domain : clockDomains_) text += domain->getAsString();
  return text;
}

}  // namespace tsexec::execspec::app
