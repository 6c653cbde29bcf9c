#include "platform/codegen/ir/timer.hpp"

#include <utility>

namespace CG {

void Timer::Manager::resetAll() {
  for (Timer* timer = head_; timer; timer = timer->next()) timer->reset();
}

Timer::Manager& Timer::manager() {
  static Manager instance;
  return instance;
}

Timer::Timer(std::string name) : name_(std::move(name)) {
  previous_ = std::exchange(manager().tail_, this);
  (previous_ ? previous_->next_ : manager().head_) = this;
}

Timer::~Timer() {
  (previous_ ? previous_->next_ : manager().head_) = next_;
  (next_ ? next_->previous_ : manager().tail_) = previous_;
}

void Timer::start() {
  if (!started_) started_ = Clock::now();
}

void Timer::stop() {
  if (!started_) return;
  add(Clock::now() - *started_, 1);
  started_.reset();
}

void Timer::reset() {
  elapsed_ = {};
  hits_ = 0;
  started_.reset();
}

void Timer::add(Clock::duration time, std::int64_t hits) {
  elapsed_ += time;
  hits_ += hits;
}

double Timer::elapsedTime() const {
  return std::chrono::duration<double>(started_ ? elapsed_ + (Clock::now() - *started_) : elapsed_).count();
}

}  // namespace CG
