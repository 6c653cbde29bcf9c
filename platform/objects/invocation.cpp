#include "platform/objects/invocation.hpp"

#include <algorithm>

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
using Parameters = std::vector<COSMethodSignature::Parameter>;
using InputArrays = std::span<qxArray const* const>;

bool accepts(Method const& method, std::size_t inputCount) {
  COSMethodSignature const& signature = *method.info->getMethodSignature();
  if (!signature.hasVariableInputs()) return inputCount == signature.getRequiredInputCount();
  return method.kind == Kind::kConstructor || inputCount >= signature.getRequiredInputCount();
}

COSDataTypePtr typeAt(Parameters const& parameters, std::size_t index) {
  static COSDataTypePtr const any("any");
  return index < parameters.size() ? COSDataTypePtr(parameters[index].type) : any;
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
    if (COSInterfacePtr const object = omGetArrayElement(array, i)) checkNotDestroyed(*object);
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

std::vector<COSValue> convertInputs(Method const& method, InputArrays inputs) {
  std::string_view const name = method.info->getName();
  bool const assigns = method.kind == Kind::kInstance && (name == "subsasgn" || name == "subsasgnandgrow");
  std::vector<COSValue> cells;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    checkObjectsAlive(inputs[i]);
    qxArray const* const array = i == 0 && assigns ? assignmentTarget(inputs) : inputs[i];
    cells.push_back(typeAt(method.info->getMethodSignature()->getInputs(), i)->fromArray(array));
  }
  return cells;
}

// The output cells of one call.
class OutputCells {
 public:
  OutputCells(Parameters const& declared, int asked) : declared_(declared), cells_(std::max(asked, 1)) {}

  COSValue* data() { return cells_.data(); }

  // Takes over the arrays that have been stored so far.
  runtime::Outputs takeArrays(InputArrays inputs) const {
    std::vector<qxArray*> arrays;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      arrays.push_back(typeAt(declared_, i)->holdsArray() ? cells_[i].array() : nullptr);
    }
    return matrix::CallFrame::takeOutputs(arrays, inputs);
  }

  // Converts the cells, of which the body says that it gave `given`. An array that it stored beyond those is
  // passed on too, as the result of a call that asked for none.
  void deliver(int given, InputArrays inputs, qxArray* outputs[]) const {
    runtime::Outputs arrays = takeArrays(inputs);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      COSDataTypePtr const type = typeAt(declared_, i);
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
  Parameters const& declared_;
  std::vector<COSValue> cells_;
};

void run(Method const& method, int outputCount, qxArray* outputs[], InputArrays inputs) {
  checkCallable(method, outputCount);
  std::vector<COSValue> const inputCells = convertInputs(method, inputs);
  OutputCells outputCells(method.info->getMethodSignature()->getOutputs(), outputCount);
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

Method chooseOverload(std::vector<Method> const& overloads, std::size_t inputCount) {
  auto const chosen =
      std::ranges::find_if(overloads, [&](Method const& each) { return accepts(each, inputCount); });
  if (chosen == overloads.end()) qxErrMsg(qxERR_TOO_MANY_INPUTS);
  return *chosen;
}

runtime::Function asFunction(Method const& method) {
  return [method](int outputCount, qxArray* outputs[], int inputCount, qxArray const* inputs[]) {
    run(method, outputCount, outputs, {inputs, inputs + inputCount});
  };
}

void checkNotDestroyed(COSInterface const& object) {
  if (object.isDestroyed()) raise("destroyed", "This " + object.className() + " has been destroyed.");
}

}  // namespace vcos
