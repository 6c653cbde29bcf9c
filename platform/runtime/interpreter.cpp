#include "platform/runtime/interpreter.hpp"

#include <atomic>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/arrays/errors.hpp"
#include "platform/runtime/builtin_indexing.hpp"
#include "platform/runtime/embedder.hpp"

namespace runtime {
namespace {

std::atomic<Dispatcher> classDispatcher = nullptr;

Function requireFunction(std::string const& name) {
  if (Function function = findFunction(name)) return function;
  throw fl::except::HostError("Vexor:undefinedFunction", "There is no function \"" + name + "\".");
}

void builtin(int outputCount, qxArray* outputs[], int inputCount, qxArray const* inputs[]) {
  if (inputCount < 1) qxErrMsg(qxERR_TOO_FEW_INPUTS);
  requireFunction(matrix::get_string(inputs[0]))(outputCount, outputs, inputCount - 1, inputs + 1);
}

struct FunctionTable {
  std::mutex mutex;
  std::unordered_map<std::string, Function> functions = {{"builtin", builtin},
                                                         {"subsref", builtinSubsref},
                                                         {"subsasgn", builtinSubsasgn},
                                                         {"usejava", builtinUsejava},
                                                         {"eval", builtinEval}};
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
  Dispatcher const dispatcher = classDispatcher;
  if (Function const member = dispatcher ? dispatcher(name, inputs.arrays()) : nullptr)
    return invoke(member, outputCount, inputs);
  return invoke(requireFunction(name), outputCount, inputs);
}

void setDispatcher(Dispatcher dispatcher) { classDispatcher = dispatcher; }

}  // namespace runtime
