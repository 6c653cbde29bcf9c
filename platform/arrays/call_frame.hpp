// The extent of one call from the host into a bundle, a module or an interpreter function.
//
// While a frame lives, the arrays and qxCalloc blocks that its thread makes are its temporaries, and it frees
// those that are left when it ends, also when an exception ends it. Frames nest.

#pragma once

#include <span>
#include <unordered_set>
#include <vector>

#include "platform/arrays/matrix.hpp"

namespace matrix {

class VX_EXPORT CallFrame {
 public:
  CallFrame();
  ~CallFrame();
  CallFrame(CallFrame const&) = delete;
  CallFrame& operator=(CallFrame const&) = delete;

  // Takes over what the callee stored as its outputs, into as many places; null stays null. An output that
  // was not the callee's to give (an input, an element of a container, an array of scope 0, an earlier
  // output) is copied.
  static void takeOutputs(std::span<qxArray* const> outputs, std::span<qxArray const* const> inputs,
                          std::span<unique_array> taken);

 private:
  friend struct Temporaries;

  CallFrame* outer_;
  qxArray* newestArray_ = nullptr;
  std::unordered_set<void*> blocks_;
};

}  // namespace matrix
