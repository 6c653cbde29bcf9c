// What the builtins and the channel's methods share.

#pragma once

#include <initializer_list>

#include "platform/objects/vcos.hpp"

namespace storefs {

// One call, as its body sees it.
struct Call {
  int& outputCount;
  vcos::COSValue* outputs;
  int inputCount;
  vcos::COSValue const* inputs;
};

// A method with a fixed name and signature, whose body checks the counts itself.
class NativeMethod : public vcos::COSMethodInfo {
 public:
  char const* getName() const final { return name_; }
  vcos::COSMethodSignature const* getMethodSignature() const final { return signature_.get(); }

  void invoke(vcos::COSClient const*, int& outputCount, vcos::COSValue* outputs, int inputCount,
              vcos::COSValue const* inputs) const final {
    run({outputCount, outputs, inputCount, inputs});
  }

 protected:
  using Parameter = vcos::COSMethodSignature::Parameter;

  NativeMethod(char const* name, std::initializer_list<Parameter> inputs,
               std::initializer_list<Parameter> outputs)
      : signature_(vcos::COSMethodSignature::createMethodSignature()), name_(name) {
    for (auto const& input : inputs) signature_->addInput(input.type, input.name);
    for (auto const& output : outputs) signature_->addOutput(output.type, output.name);
    signature_->setUncheckedCounts();
  }

  virtual void run(Call const& call) const = 0;

  vcos::COSMethodSignaturePtr signature_;

 private:
  char const* name_;
};

}  // namespace storefs
