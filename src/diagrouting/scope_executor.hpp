// Runs one function at the beginning of a scope and another at its end.

#pragma once

#include <boost/function/function0.hpp>
#include <utility>

namespace diagrouting::utils {

// Either function may be empty, and `skip` leaves both out. If `begin` throws, `end` does not run. `end` must
// not throw.
class ScopeBndryCallBackExecutor {
 public:
  ScopeBndryCallBackExecutor(boost::function<void()> const& begin, boost::function<void()> end,
                             bool skip = false)
      : end_(std::move(end)), skip_(skip) {
    if (!skip_ && begin) begin();
  }

  ~ScopeBndryCallBackExecutor() {
    if (!skip_ && end_) end_();
  }

  ScopeBndryCallBackExecutor(ScopeBndryCallBackExecutor const&) = delete;
  ScopeBndryCallBackExecutor& operator=(ScopeBndryCallBackExecutor const&) = delete;

 private:
  boost::function<void()> end_;
  bool skip_;
};

}  // namespace diagrouting::utils
