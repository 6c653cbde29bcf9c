// Stopwatch timers on the steady clock, and the list of all that exist. One thread at a time may use them.

#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/export.hpp"

namespace CG {

class VX_EXPORT Timer {
 public:
  using Clock = std::chrono::steady_clock;

  // Links the timers in the order of their making.
  class Manager {
   public:
    Timer* head() const { return head_; }
    void resetAll();

   private:
    friend class Timer;
    Timer* head_ = nullptr;
    Timer* tail_ = nullptr;
  };

  static Manager& manager();

  // A timer is in the manager's list for as long as it lives.
  explicit Timer(std::string name);
  ~Timer();
  Timer(Timer const&) = delete;
  Timer& operator=(Timer const&) = delete;

  // Starting a running timer, or stopping a stopped one, does nothing. Each stop ends one hit.
  void start();
  void stop();
  // Stops the timer and forgets its time and hits.
  void reset();
  // Counts time that was measured elsewhere.
  void add(Clock::duration time, std::int64_t hits);

  std::string const& name() const { return name_; }
  bool isRunning() const { return started_.has_value(); }
  std::int64_t hits() const { return hits_; }
  // In seconds, with the stretch that is running.
  double elapsedTime() const;

  Timer* next() const { return next_; }
  // It expires when the timer is destroyed, and cannot keep it alive.
  std::weak_ptr<Timer> token() const { return self_; }

 private:
  std::string name_;
  Clock::duration elapsed_{};
  std::int64_t hits_ = 0;
  std::optional<Clock::time_point> started_;
  Timer* previous_ = nullptr;
  Timer* next_ = nullptr;
  std::shared_ptr<Timer> const self_{this, [](Timer*) {}};
};

}  // namespace CG
