// Descriptions that are made of lambdas, so that a test can define a class in a few lines.

#pragma once

#include <functional>
#include <span>

#include "platform/objects/vcos.hpp"

namespace test {

using vcos::COSValue;
using vcos::MemberAccess;

// The arguments of one invocation, as a body sees them. It holds references into the caller's
// arrays and must not be kept after the body returns.
struct Call {
  int& outputCount;
  COSValue* outputs;
  std::span<COSValue const> inputs;

  // Sets the first output and the count together. A body that does not call it leaves the count as
  // the caller set it, and the caller must have room for one output.
  void answer(COSValue value) const {
    outputs[0] = value;
    outputCount = 1;
  }
};

struct MethodForm {
  std::vector<char const*> inputs = {};  // "..." marks that any number may follow
  std::vector<char const*> outputs = {};
  MemberAccess access = MemberAccess::kPublic;
  bool isStatic = false;
  bool isAbstract = false;
  // Turns off dispatch on the first argument: isFirstArgDispatch answers the opposite of this
  // flag.
  bool onAnyInput = false;
  bool unchecked = false;
};

class Method : public vcos::COSMethodInfo {
 public:
  Method(char const* name, MethodForm form, std::function<void(Call)> body)
      : name_(name), form_(std::move(form)), body_(std::move(body)) {
    // Reads form_, because the parameter has been moved from by now. The string_view makes the
    // test for "..." compare characters and not addresses.
    for (std::string_view const type : form_.inputs) {
      type == "..." ? signature_.setVariableInputs() : signature_.addInput(type);
    }
    for (char const* const type : form_.outputs) signature_.addOutput(type);
    if (form_.unchecked) signature_.setUncheckedCounts();
  }

  char const* getName() const override { return name_; }
  MemberAccess getMemberAccess() const override { return form_.access; }
  // Points into this object, so the signature is valid for as long as the method is.
  vcos::COSMethodSignature const* getMethodSignature() const override { return &signature_; }
  void invoke(vcos::COSClient const*, int& outputCount, COSValue* outputs, int inputCount,
              COSValue const* inputs) const override {
    // Joins the pointer and the count into a span, which is empty when there are no inputs.
    body_({outputCount, outputs, {inputs, inputs + inputCount}});
  }
  bool isFirstArgDispatch() const override { return !form_.onAnyInput; }
  bool isStatic() const override { return form_.isStatic; }
  bool isAbstract() const override { return form_.isAbstract; }

 private:
  // Not copied, so the name must outlive the method, as a literal does.
  char const* name_;
  MethodForm form_;
  std::function<void(Call)> body_;
  vcos::COSMethodSignature signature_;
};

inline std::unique_ptr<Method> method(char const* name, MethodForm form, std::function<void(Call)> body) {
  return std::make_unique<Method>(name, std::move(form), std::move(body));
}

// Its getter answers values that outlive the host call, so one that is not released is a leak.
class Property : public vcos::COSPropInfo {
 public:
  using Getter = std::function<COSValue(vcos::COSInterface*)>;
  using Setter = std::function<void(vcos::COSInterface*, COSValue)>;

  Property(char const* name, char const* type, Getter get, Setter set = {},
           MemberAccess access = MemberAccess::kPublic)
      : name_(name), type_(type), get_(std::move(get)), set_(std::move(set)), access_(access) {}

  char const* getName() const override { return name_; }
  vcos::COSDataTypePtr getDataType() const override { return vcos::COSDataTypePtr(type_); }
  MemberAccess getMemberGetAccess() const override { return access_; }
  // Without a setter the property reports no set access, whatever access was passed in. Callers
  // have to respect that, since setValue would call an empty function, which throws.
  MemberAccess getMemberSetAccess() const override { return set_ ? access_ : MemberAccess::kNone; }
  // Hands out a duplicate, so the value the getter returned stays with its owner. The caller must
  // give the duplicate back through releaseValue, which uses the same data type to free it.
  COSValue getValue(vcos::COSInterface* object) const override {
    return getDataType()->duplicateValue(get_(object));
  }
  void setValue(vcos::COSInterface* object, COSValue value) const override { set_(object, value); }
  void releaseValue(vcos::COSInterface*, COSValue value) const override {
    getDataType()->releaseValue(value);
  }

 private:
  char const* name_;
  char const* type_;
  Getter get_;
  Setter set_;
  MemberAccess access_;
};

class Class : public vcos::COSClassInfo {
 public:
  Class(char const* name, std::function<void(vcos::COSClass&)> fill) : name_(name), fill_(std::move(fill)) {}

  char const* getName() const override { return name_; }
  // The members are added when the class is initialized and not when it is constructed, so
  // whatever the lambda captures by reference must still exist by then.
  void initializeClass(vcos::COSClass* theClass, vcos::COSClient const*) override { fill_(*theClass); }

 private:
  char const* name_;
  std::function<void(vcos::COSClass&)> fill_;
};

}  // namespace test
