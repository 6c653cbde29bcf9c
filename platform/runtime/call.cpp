#include "platform/runtime/call.hpp"

#include <algorithm>

#include "platform/arrays/call_frame.hpp"
#include "platform/foundation/exceptions.hpp"

namespace runtime {

Outputs invoke(Function const& function, int outputCount, Inputs const& inputs) {
  matrix::CallFrame const frame;
  std::vector<qxArray*> slots(static_cast<std::size_t>(std::max(outputCount, 1)));
  std::vector<qxArray const*> arguments(inputs.arrays().begin(), inputs.arrays().end());
  function(outputCount, slots.data(), static_cast<int>(arguments.size()), arguments.data());

  Outputs outputs = matrix::CallFrame::takeOutputs(slots, inputs.arrays());
  if (outputCount > 0 && std::find(slots.begin(), slots.end(), nullptr) != slots.end()) {
    throw fl::except::HostError("Vexor:unassignedOutputs",
                                "The function did not give all requested outputs.");
  }
  return outputs;
}

}  // namespace runtime
