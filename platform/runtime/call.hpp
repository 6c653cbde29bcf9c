// The host's side of calling a function that takes and gives arrays.

#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "platform/arrays/matrix.hpp"

namespace runtime {

// The form of xfnFunction.
using Function =
    std::function<void(int outputCount, qxArray* outputs[], int inputCount, qxArray const* inputs[])>;

// The inputs of one call: `{a, b, matrix::scalar(2.0)}` of owned or plain pointers, or a span. It borrows the
// arrays, and keeps a few of them without allocating.
class Inputs {
 public:
  struct Borrowed {
    Borrowed(qxArray const* plain) : array(plain) {}
    Borrowed(matrix::unique_array const& owned) : array(owned.get()) {}
    qxArray const* array;
  };

  Inputs() = default;
  Inputs(std::initializer_list<Borrowed> inputs) : count_(inputs.size()) {
    if (count_ > few_.size()) many_.resize(count_);
    qxArray const** stored = many_.empty() ? few_.data() : many_.data();
    for (Borrowed const& input : inputs) *stored++ = input.array;
  }
  Inputs(std::span<qxArray const* const> inputs) : count_(inputs.size()) {
    if (count_ > few_.size()) {
      many_.assign(inputs.begin(), inputs.end());
    } else {
      std::copy(inputs.begin(), inputs.end(), few_.begin());
    }
  }
  Inputs(std::vector<qxArray const*> inputs) : count_(inputs.size()), many_(std::move(inputs)) {}

  std::span<qxArray const* const> arrays() const {
    return many_.empty() ? std::span(few_.data(), count_) : std::span(many_);
  }

 private:
  std::size_t count_ = 0;
  std::array<qxArray const*, 4> few_{};
  std::vector<qxArray const*> many_;  // when there are more, or they came as a vector
};

// As many arrays as were asked for. If none was, there is one entry, which is null unless the function gave a
// result all the same.
using Outputs = std::vector<matrix::unique_array>;

// Calls the function in a frame of its own. An output that was asked for and not stored is the error
// "Vexor:unassignedOutputs".
VX_EXPORT Outputs invoke(Function const& function, int outputCount, Inputs const& inputs);

}  // namespace runtime
