#include "platform/objects/invocation.hpp"

#include <algorithm>
#include <array>
#include <memory_resource>

#include "platform/arrays/call_frame.hpp"
#include "platform/arrays/errors.hpp"
#include "platform/objects/context.hpp"
#include "platform/objects/errors.hpp"
#include "platform/objects/object_arrays.hpp"

// All of this runs in a call frame, which frees the arrays that are made here and not returned.

namespace vcos {
namespace {

using Method = COSClass::Method;
using Kind = COSClass::MethodKind;
using Types = std::vector<COSDataType*>;
using InputArrays = std::span<qxArray const* const>;

bool accepts(Method const& method, std::size_t inputCount) {
  COSMethodSignature const& signature = *method.info->getMethodSignature();
  if (!signature.hasVariableInputs()) return inputCount == signature.getRequiredInputCount();
  return method.kind == Kind::kConstructor || inputCount >= signature.getRequiredInputCount();
}

COSDataType* typeAt(Types const& types, std::size_t index) {
  static COSDataType* const any = COSDataTypePtr("any").get();
  return index < types.size() ? types[index] : any;
}

void checkCallable(Method const& method, int outputCount) {
  if (method.owner) checkAccess(method);
  if (method.info->isAbstract())
    raise("abstract", std::string("The method ") + method.info->getName() + " is abstract.");
  COSMethodSignature const& signature = *method.info->getMethodSignature();
  std::size_t const declared = method.kind == Kind::kConstructor ? 1 : signature.getOutputs().size();
  if (!signature.hasVariableOutputs() && std::cmp_greater(outputCount, declared))
    qxErrMsg(qxERR_TOO_MANY_OUTPUTS);
}

// Native code must not be handed an object that has given up its data.
void checkObjectsAlive(qxArray const* array) {
  if (!qxIsObject(array)) return;
  for (qxSize i = 0; i < qxGetNumberOfElements(array); ++i) {
    if (auto const* const object = dynamic_cast<COSInterface const*>(qxGetObject(array, i).get()))
      checkNotDestroyed(*object);
  }
}

// What an assigning method may change in place: input 0, or a copy if anything else could see the change.
qxArray const* assignmentTarget(InputArrays inputs) {
  qxArray const* const target = inputs.front();
  if (!qxSharesValueObjects(target) && std::ranges::count(inputs, target) == 1) return target;
  qxArray* const copy = qxDuplicateArray(target);
  qxUnshareValueObjects(copy);
  return copy;
}

// The memory of one call's cells, which the usual counts find on the stack.
class CallMemory {
 public:
  std::pmr::memory_resource* get() { return &memory_; }

 private:
  std::array<std::byte, 512> room_;
  std::pmr::monotonic_buffer_resource memory_{room_.data(), room_.size()};
};

std::pmr::vector<COSValue> convertInputs(Method const& method, Types const& declared, InputArrays inputs,
                                         std::pmr::memory_resource* memory) {
  std::string_view const name = method.info->getName();
  bool const assigns = method.kind == Kind::kInstance && (name == "subsasgn" || name == "subsasgnandgrow");
  std::pmr::vector<COSValue> cells(memory);
  cells.reserve(inputs.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    checkObjectsAlive(inputs[i]);
    qxArray const* const array = i == 0 && assigns ? assignmentTarget(inputs) : inputs[i];
    cells.push_back(typeAt(declared, i)->fromArray(array));
  }
  return cells;
}

// The output cells of one call.
class OutputCells {
 public:
  OutputCells(Types const& declared, int asked, std::pmr::memory_resource* memory)
      : declared_(declared), cells_(std::max(asked, 1), memory) {}

  COSValue* data() { return cells_.data(); }

  // Takes over the arrays that have been stored so far.
  std::pmr::vector<matrix::unique_array> takeArrays(InputArrays inputs) const {
    std::pmr::memory_resource* const memory = cells_.get_allocator().resource();
    std::pmr::vector<qxArray*> arrays(cells_.size(), memory);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      if (typeAt(declared_, i)->holdsArray()) arrays[i] = cells_[i].array();
    }
    std::pmr::vector<matrix::unique_array> taken(cells_.size(), memory);
    matrix::CallFrame::takeOutputs(arrays, inputs, taken);
    return taken;
  }

  // Converts the cells, of which the body says that it gave `given`. An array that it stored beyond those is
  // passed on too, as the result of a call that asked for none.
  void deliver(int given, InputArrays inputs, qxArray* outputs[]) const {
    auto arrays = takeArrays(inputs);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      COSDataType* const type = typeAt(declared_, i);
      if (arrays[i]) {
        outputs[i] = type->fromArray(matrix::to_vexor(std::move(arrays[i]))).array();
      } else if (std::cmp_less(i, given)) {
        if (type->holdsArray())
          throw fl::except::HostError("Vexor:unassignedOutputs", "The method gave no value.");
        outputs[i] = matrix::to_vexor(type->toArray(cells_[i]));
      }
    }
  }

 private:
  Types const& declared_;
  std::pmr::vector<COSValue> cells_;
};

void run(Method const& method, int outputCount, qxArray* outputs[], InputArrays inputs) {
  checkCallable(method, outputCount);
  COSMethodSignature::Types const& declared = typesOf(*method.info->getMethodSignature());
  CallMemory memory;
  auto const inputCells = convertInputs(method, declared.inputs, inputs, memory.get());
  OutputCells outputCells(declared.outputs, outputCount, memory.get());
  bool const constructs = method.kind == Kind::kConstructor;
  if (constructs) *outputCells.data() = omCreateVCOSScalar(method.owner->newInstance());

  try {
    ContextScope const scope({method.owner});
    method.info->invoke(&kInterpreter, outputCount, outputCells.data(), static_cast<int>(inputCells.size()),
                        inputCells.data());
  } catch (...) {
    outputCells.takeArrays(inputs);  // frees also those that the body has taken out of the frame
    throw;
  }
  outputCells.deliver(constructs ? 1 : outputCount, inputs, outputs);
}

}  // namespace

Method const* chooseOverload(std::span<Method const> overloads, std::size_t inputCount, std::size_t place) {
  bool selectable = false;
  for (Method const& each : overloads) {
    if (place > 0 && each.info->isFirstArgDispatch()) continue;
    if (accepts(each, inputCount)) return &each;
    selectable = true;
  }
  if (selectable) qxErrMsg(qxERR_TOO_MANY_INPUTS);
  return nullptr;
}

// Two pointers, which a std::function holds without allocating; the kind follows from them.
runtime::Function asFunction(Method const& method) {
  return [owner = method.owner, info = method.info](int outputCount, qxArray* outputs[], int inputCount,
                                                    qxArray const* inputs[]) {
    Kind const kind = owner ? owner->kindOf(*info) : Kind::kStatic;
    run({owner, info, kind}, outputCount, outputs, {inputs, inputs + inputCount});
  };
}

void checkNotDestroyed(COSInterface const& object) {
  if (object.isDestroyed()) raise("destroyed", "This " + object.className() + " has been destroyed.");
}

}  // namespace vcos
