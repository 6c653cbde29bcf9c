// The host's side of calling a function that takes and gives arrays.

#pragma once

#include <functional>
#include <span>
#include <vector>

#include "platform/arrays/matrix.hpp"

namespace runtime {

// The form of xfnFunction.
using Function =
    std::function<void(int outputCount, qxArray* outputs[], int inputCount, qxArray const* inputs[])>;

// The inputs of one call: `{a, b, matrix::scalar(2.0)}` of owned or plain pointers, or a span. It borrows the
// arrays.
class Inputs {
 public:
  struct Borrowed {
    Borrowed(qxArray const* plain) : array(plain) {}
    Borrowed(matrix::unique_array const& owned) : array(owned.get()) {}
    qxArray const* array;
  };

  Inputs() = default;
  Inputs(std::initializer_list<Borrowed> inputs) {
    for (Borrowed const& input : inputs) arrays_.push_back(input.array);
  }
  Inputs(std::span<qxArray const* const> inputs) : arrays_(inputs.begin(), inputs.end()) {}
  Inputs(std::vector<qxArray const*> inputs) : arrays_(std::move(inputs)) {}

  std::span<qxArray const* const> arrays() const { return arrays_; }

 private:
  std::vector<qxArray const*> arrays_;
};

// As many arrays as were asked for. If none was, there is one entry, which is null unless the function gave a
// result all the same.
using Outputs = std::vector<matrix::unique_array>;

// Calls the function in a frame of its own. An output that was asked for and not stored is the error
// "Vexor:unassignedOutputs".
VX_EXPORT Outputs invoke(Function const& function, int outputCount, Inputs const& inputs);

}  // namespace runtime
