#include "platform/runtime/interpreter.hpp"

#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/foundation/exceptions.hpp"

namespace runtime {
namespace {

struct FunctionTable {
  std::mutex mutex;
  std::unordered_map<std::string, Function> functions;
};

// Never destroyed: the code of a function may be gone by the time the process ends.
FunctionTable& table() {
  static auto* const instance = new FunctionTable;
  return *instance;
}

}  // namespace

Function defineFunction(std::string const& name, Function function) {
  std::lock_guard const lock(table().mutex);
  return std::exchange(table().functions[name], std::move(function));
}

Function findFunction(std::string const& name) {
  std::lock_guard const lock(table().mutex);
  auto const found = table().functions.find(name);
  return found == table().functions.end() ? nullptr : found->second;
}

Outputs callFunction(std::string const& name, int outputCount, Inputs const& inputs) {
  Function const function = findFunction(name);
  if (!function)
    throw fl::except::HostError("Vexor:undefinedFunction", "There is no function \"" + name + "\".");
  return invoke(function, outputCount, inputs);
}

}  // namespace runtime
