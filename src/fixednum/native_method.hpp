// The bases of the module's method descriptions.

#pragma once

#include <algorithm>
#include <functional>

#include "fixednum/common.hpp"

namespace fixednum {

// The types of inputs or outputs. Those behind kOptional may be left out, and any number may follow.
using TypeNames = std::initializer_list<char const*>;
inline constexpr char const* kOptional = nullptr;

// A method that owns its signature.
class MethodWithSignature : public vcos::COSMethodInfo {
 public:
  vcos::COSMethodSignature const* getMethodSignature() const final { return signature_.get(); }

 protected:
  MethodWithSignature(TypeNames inputs, TypeNames outputs) { extendSignature(inputs, outputs); }
  void extendSignature(TypeNames inputs, TypeNames outputs);

 private:
  vcos::COSMethodSignaturePtr signature_ = vcos::COSMethodSignature::createMethodSignature();
};

// A method whose first input is a binary-scaling object.
class BinaryScalingMethodInfo : public MethodWithSignature {
 protected:
  BinaryScalingMethodInfo(TypeNames furtherInputs, TypeNames outputs)
      : MethodWithSignature({kNumberClass}, {}) {
    extendSignature(furtherInputs, outputs);
  }
};

// A method's name as a template argument.
template <std::size_t N>
struct MethodName {
  constexpr MethodName(char const (&name)[N]) { std::copy_n(name, N, text); }
  char text[N] = {};
};

template <MethodName name, class Base = BinaryScalingMethodInfo, MemberAccess access = MemberAccess::kPublic>
class Named : public Base {
 public:
  char const* getName() const final { return name.text; }
  MemberAccess getMemberAccess() const final { return access; }

 protected:
  using Base::Base;
};

// A method of the object alone. `function` takes a Number* and answers a number, a bool or an array.
template <MethodName name, auto function>
class UnaryMethod final : public Named<name> {
  using Result = std::invoke_result_t<decltype(function), Number*>;
  static constexpr bool kGivesNumber = std::is_same_v<Result, Number>;
  static constexpr bool kGivesBool = std::is_same_v<Result, bool>;

 public:
  UnaryMethod() : Named<name>({}, {kGivesNumber ? kNumberClass : kGivesBool ? "logical" : "any"}) {}

  void invoke(vcos::COSClient const*, int& outputCount, COSValue* outputs, int,
              COSValue const* inputs) const override {
    outputCount = 1;
    Result result = std::invoke(function, &numberOf(inputs[0]));
    if constexpr (kGivesNumber) {
      outputs[0] = wrap(std::move(result));
    } else if constexpr (kGivesBool) {
      outputs[0] = qxCreateLogicalScalar(result);
    } else {
      outputs[0] = result;
    }
  }
};

template <class... Methods>
void addMethods(vcos::COSClass* theClass) {
  (theClass->addMethodInfo(std::unique_ptr<vcos::COSMethodInfo>(new Methods)), ...);
}

// Throws the exception again as a diagnostic.
[[noreturn]] void reraise(fl::except::IUserException const& error);

// Runs an operation of the core, and turns its complaint about sizes into "DimAgree".
template <class Operation>
auto withDimAgree(Operation operation) {
  try {
    return operation();
  } catch (fl::except::IUserException const& error) {
    if (error.GetID() == "FixedPointCore:number:ArrayDimMustAgree") throwError(fixed::fi::DimAgree());
    reraise(error);
  }
}

}  // namespace fixednum
