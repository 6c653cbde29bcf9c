#include "fixednum/native_method.hpp"

namespace fixednum {

void MethodWithSignature::extendSignature(TypeNames inputs, TypeNames outputs) {
  for (char const* const type : inputs) type ? signature_->addInput(type) : signature_->setVariableInputs();
  for (char const* const type : outputs)
    type ? signature_->addOutput(type) : signature_->setVariableOutputs();
}

void reraise(fl::except::IUserException const& error) {
  tssvThrowIExceptionFromDiagnostic(tssvCreateDiagnosticFromIException(error, true), nullptr);
}

}  // namespace fixednum
