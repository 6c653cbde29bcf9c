// The code generator's stopwatch timers, and the profiler that lists them.

#pragma once

#include <vector>

#include "platform/codegen/ir/timer.hpp"
#include "platform/objects/binding.hpp"

namespace irdebug::debug {

class TimerMI final : public vcos::factory::Wrappable {
 public:
  static constexpr char kClassName[] = "internal.cgir.Timer";

  // Makes a timer of its own.
  explicit TimerMI(std::string const& name);
  // Refers to somebody else's. Once that is destroyed, any use is the error "Vexor:cgir:timerDestroyed".
  explicit TimerMI(CG::Timer* timer);

  std::string name() const { return timer().name(); }
  void start() { timer().start(); }
  void stop() { timer().stop(); }
  void reset() { timer().reset(); }
  std::int64_t hits() const { return timer().hits(); }
  double elapsedTime() const { return timer().elapsedTime(); }
  bool isRunning() const { return timer().isRunning(); }

  // Prints the timer's line.
  void disp() const;
  // Prints all the lines or, if a timer is gone, none.
  static void dispAll(std::vector<TimerMI*> const& timers);

 private:
  CG::Timer& timer() const;

  std::unique_ptr<CG::Timer> owned_;
  std::weak_ptr<CG::Timer> timer_;
};

class Profiler final : public vcos::factory::Wrappable {
 public:
  static constexpr char kClassName[] = "internal.cgir.Profiler";

  void resetAllTimers() { CG::Timer::manager().resetAll(); }
  // New wrappers at each call, in the manager's order.
  std::vector<std::unique_ptr<TimerMI>> timers() const;
};

}  // namespace irdebug::debug
