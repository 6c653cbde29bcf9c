/*
 * Keeps a task's rates sorted and defines the order of tasks. Both the base rate and the
 * comparison of two tasks read the rates by position, so each binding has to restore the order.
 */
#include "execplan/task/task.hpp"

#include "execplan/app/application.hpp"
#include "execplan/clock/clock.hpp"
#include "execplan/util/order.hpp"
#include "platform/engine/text.hpp"

namespace tsexec::execspec::task {

using sampletime::Handle;

Handle Task::findRate(Handle const& rate) const { return sampletime::findEqual(rates_, rate); }

void Task::bindRate(Handle const& rate) {
  util::required(rate.get(), "sample time");
  rates_.push_back(rate);
  // Sorting on every call lets readers use the list between bindings.
  util::mergeSort(rates_);
}

Handle Task::legacyBaseRate() const {
  if (rates_.empty()) return {};
  // With a continuous rate and one of period 0.1, this gives the latter; a continuous rate alone
  // is its own answer.
  return rates_.size() >= 2 && rates_[0]->isContinuous() ? rates_[1] : rates_[0];
}

void Task::setNeedsTimeDuringExecution() {
  needsTimeDuringExecution_ = true;
  timeClock_->needsToProvideTimeDuringExecution(true);
}

bool Task::operator<(Task const& other) const {
  if (this == &other) return false;
  if (clock_ != other.clock_) return clock_->name() < other.clock_->name();

  int const byPriority = clock_->application()->compareTaskPriority(*this, other);
  // Any other answer means that priority does not decide, and the rates do.
  if (byPriority == -1 || byPriority == 1) return byPriority == -1;

  for (std::size_t i = 0; i < std::min(rates_.size(), other.rates_.size()); ++i) {
    // The first pair that differs settles it. If one list is the beginning of the other, the
    // shorter comes first.
    if (int const byRate = rates_[i]->compareAsFuncTs(*other.rates_[i])) return byRate == -1;
  }
  if (rates_.size() != other.rates_.size()) return rates_.size() < other.rates_.size();
  return name_ < other.name_;
}

bool areSynchronous(Task const& a, Task const& b) { return clock::areSynchronous(a.clock(), b.clock()); }

std::u16string legacyPrintTaskAsString(Task const* task) {
  std::string text = fl::i18n::to_string(util::required(task, "task").name()) + " : { \n";
  for (Handle const& rate : task->rates()) text += "SampleTime " + rate->toString(true) + '\n';
  return ConvertStdStringToUString(text + " }\n", true);
}

}  // namespace tsexec::execspec::task
