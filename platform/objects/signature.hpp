// The inputs and outputs of a method, constructor or package function. The object is an input like any other.
//
// Before a call the system checks the counts. Too few or too many inputs are the predefined error 1, too many
// outputs the predefined error 3. Inputs and outputs beyond the declared ones have the type "any".

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/objects/names.hpp"

namespace vcos {

class COSDataType;
class COSMethodSignature;
using COSMethodSignaturePtr = std::unique_ptr<COSMethodSignature>;

class COSMethodSignature {
 public:
  struct Parameter {
    COSNameID type;  // see types.hpp
    COSString name;
  };

  static COSMethodSignaturePtr createMethodSignature() { return std::make_unique<COSMethodSignature>(); }

  // The types of the declared inputs and outputs, as the system last looked them up (see typesOf in
  // types.hpp), and the count of added types at that time.
  struct Types {
    std::vector<COSDataType*> inputs;
    std::vector<COSDataType*> outputs;
    std::size_t addedTypes = 0;
    bool current = false;
  };

  void addInput(COSNameID type, COSString const& name = {}) {
    inputs_.push_back({type, name});
    types_.current = false;
  }
  void addOutput(COSNameID type, COSString const& name = {}) {
    outputs_.push_back({type, name});
    types_.current = false;
  }

  // The inputs declared so far are required, and any number may follow. A constructor then requires none.
  void setVariableInputs() { requiredBeforeVariable_ = inputs_.size(); }
  void setVariableOutputs() { variableOutputs_ = true; }
  // Lets any counts of inputs and outputs through, for a body that checks them itself.
  void setUncheckedCounts() { unchecked_ = true; }

  std::vector<Parameter> const& getInputs() const { return inputs_; }
  std::vector<Parameter> const& getOutputs() const { return outputs_; }
  std::size_t getRequiredInputCount() const {
    return unchecked_ ? 0 : requiredBeforeVariable_.value_or(inputs_.size());
  }
  bool hasVariableInputs() const { return unchecked_ || requiredBeforeVariable_; }
  bool hasVariableOutputs() const { return unchecked_ || variableOutputs_; }

  Types& lookedUpTypes() const { return types_; }

 private:
  std::vector<Parameter> inputs_;
  std::vector<Parameter> outputs_;
  std::optional<std::size_t> requiredBeforeVariable_;
  bool variableOutputs_ = false;
  bool unchecked_ = false;
  mutable Types types_;
};

}  // namespace vcos
