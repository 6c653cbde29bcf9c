#include "platform/runtime/call.hpp"

#include <algorithm>
#include <array>
#include <memory_resource>

#include "platform/arrays/call_frame.hpp"
#include "platform/foundation/exceptions.hpp"

namespace runtime {

Outputs invoke(Function const& function, int outputCount, Inputs const& inputs) {
  matrix::CallFrame const frame;
  std::array<std::byte, 256> room;  // enough for the usual counts
  std::pmr::monotonic_buffer_resource memory(room.data(), room.size());
  std::pmr::vector<qxArray*> slots(static_cast<std::size_t>(std::max(outputCount, 1)), &memory);
  // The callee may write over its copy of the inputs.
  std::pmr::vector<qxArray const*> arguments(inputs.arrays().begin(), inputs.arrays().end(), &memory);
  function(outputCount, slots.data(), static_cast<int>(arguments.size()), arguments.data());

  Outputs outputs(slots.size());
  matrix::CallFrame::takeOutputs(slots, inputs.arrays(), outputs);
  if (outputCount > 0 && std::find(slots.begin(), slots.end(), nullptr) != slots.end()) {
    throw fl::except::HostError("Vexor:unassignedOutputs",
                                "The function did not give all requested outputs.");
  }
  return outputs;
}

}  // namespace runtime
