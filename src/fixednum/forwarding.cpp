/*
 * Packs a member's operands and its name into one interpreter call and hands the results on as raw
 * arrays, which then belong to the receiver.
 */
#include "fixednum/forwarding.hpp"

namespace fixednum {
namespace {

matrix::unique_array arrayOf(vcos::COSInterface* object) {
  return matrix::adopt(vcos::omCreateVCOSScalar(object));
}

}  // namespace

AbstractFiMethodInterface::AbstractFiMethodInterface()
    : MethodWithSignature({kOptional, "any"}, {kOptional, "any"}) {}

void AbstractFiMethodInterface::forward(int outputCount, COSValue* outputs, int inputCount,
                                        COSValue const* inputs) const {
  matrix::unique_array const name = matrix::text(getName());
  std::vector<qxArray const*> arguments;
  for (COSValue const input : std::span(inputs, inputCount)) arguments.push_back(input.array());
  // Methods send their name last, after however many operands there are: a call of plus on a and b
  // sends a, b, "plus". The property calls send it second.
  arguments.push_back(name.get());

  std::vector<qxArray*> results(outputCount);
  callInterpreter("fiMethodImpl", results, arguments);
  std::ranges::copy(results, outputs);
}

void AbstractFiMethodInterface::invoke(vcos::COSClient const*, int& outputCount, COSValue* outputs,
                                       int inputCount, COSValue const* inputs) const {
  // A request for 0 outputs becomes 1, and the host learns of it through the reference; 2 stays 2.
  outputCount = std::max(outputCount, 1);
  forward(outputCount, outputs, inputCount, inputs);
}

void AbstractFiPlotMethodInterface::invoke(vcos::COSClient const*, int& outputCount, COSValue* outputs,
                                           int inputCount, COSValue const* inputs) const {
  forward(outputCount, outputs, inputCount, inputs);
}

COSValue AbstractFiPropInterface::getValue(vcos::COSInterface* object) const {
  return callInterpreter("fiPropGetImpl", {arrayOf(object).get(), matrix::text(getName()).get()}).release();
}

void AbstractFiReadWriteProp::setValue(vcos::COSInterface* object, COSValue value) const {
  matrix::unique_array const self = arrayOf(object);
  matrix::unique_array const storedIntegers =
      callInterpreter("fiPropSetImpl", {self.get(), matrix::text(getName()).get(), value.array()});
  // The wrapper leads to the object's own number, so the write outlasts it. An answer that is not
  // numeric leaves the number as it was.
  Utils::setQxSIArray(Utils::getNumberFromQxArray(self.get()), storedIntegers.get());
}

void adoptMember(vcos::COSClass* theClass, vcos::COSMethodInfo* method) {
  // Ownership passes here, so the member must come from new and be handed over only once.
  theClass->addMethodInfo(std::unique_ptr<vcos::COSMethodInfo>(method));
}

void adoptMember(vcos::COSClass* theClass, vcos::COSPropInfo* property) {
  theClass->addPropertyInfo(std::unique_ptr<vcos::COSPropInfo>(property));
}

}  // namespace fixednum
