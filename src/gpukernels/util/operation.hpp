// What the header of an operation needs.
//
// An operation is an empty class with a nested, stateless Invoker for each of its element types. Unless it
// says otherwise, the call operator queues its work on the stream and returns before that runs; takes device
// pointers, column-major arrays and sizes in elements; and checks none of them. It raises UnknownCUDAError if
// the device or a kernel cannot be queried. A launch or a copy that fails raises nothing and stays in the
// CUDA error state, which this library never clears.

#pragma once

#include <cstddef>

#include "platform/device/runtime.hpp"
#include "platform/foundation/export.hpp"

namespace gpuruntime {

using std::size_t;

namespace detail {

// The token that the _forceInstantiation functions take. It stands for a call operator, and equals nothing.
class VX_EXPORT Opaque {
 public:
  template <class Member, class Invoker>
  explicit Opaque(Member Invoker::*) {}

  bool operator==(Opaque const& other) const;
  void assertIfConstructed() const;
};

}  // namespace detail
}  // namespace gpuruntime
