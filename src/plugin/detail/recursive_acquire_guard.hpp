// Counts the acquisitions in progress, so that an object that needs itself ends in an error and not in a
// stack overflow.

#pragma once

#include <cstdint>

#include "plugin/errors.hpp"

namespace plugin::detail {

class recursive_acquire_guard {
 public:
  static constexpr std::uint64_t kMaxDepth = 64;

  explicit recursive_acquire_guard(std::uint64_t& depth) : depth_(depth) {
    if (depth_ >= kMaxDepth) throw plugin_recursion_limit_error();
    ++depth_;
  }
  recursive_acquire_guard(recursive_acquire_guard const&) = delete;
  recursive_acquire_guard& operator=(recursive_acquire_guard const&) = delete;
  ~recursive_acquire_guard() { --depth_; }

 private:
  std::uint64_t& depth_;
};

}  // namespace plugin::detail
