// The descriptions of methods and constructors that run native functions.

#pragma once

#include <utility>

#include "irdebug/factory/attributes.hpp"
#include "irdebug/factory/conversion.hpp"
#include "platform/objects/member_info.hpp"

namespace vcos::factory {

// The type texts of a signature. A function that is not a member has no self type.
struct SignatureTexts {
  template <class Result, class... Arguments>
  static SignatureTexts of(char const* self) {
    static_assert(sizeof...(Arguments) <= 2, "A signature holds at most two arguments");
    return {ConversionOf<Result>::typeText(), self, {ConversionOf<Arguments>::typeText()...}};
  }

  std::string output;
  char const* self;
  std::vector<std::string> arguments;
};

// Calls the function with the cells converted to the types Arguments.
template <class... Arguments, class Function>
decltype(auto) callWithCells(Function const& function, COSValue const* cells) {
  return [&]<std::size_t... kIndex>(std::index_sequence<kIndex...>)->decltype(auto) {
    return function(ConversionOf<Arguments>::fromValue(cells[kIndex])...);
  }
  (std::index_sequence_for<Arguments...>());
}

// Everything of a method but its body.
class VcosMethod : public COSMethodInfo {
 public:
  char const* getName() const override { return name_.c_str(); }
  char const* getDescription() const override { return description_.c_str(); }
  MemberAccess getMemberAccess() const override { return attributes_.access(Bit::kNoAccess); }
  COSMethodSignature const* getMethodSignature() const override { return signature_.get(); }
  bool isStatic() const override { return attributes_.has(Bit::kStatic); }
  bool isAbstract() const override { return attributes_.has(Bit::kAbstract); }
  bool isSealed() const override { return attributes_.has(Bit::kSealed); }
  bool isVisible() const override { return !attributes_.has(Bit::kHidden); }
  bool isDestructible() const override { return attributes_.has(Bit::kDestructible); }
  bool isLocked() const override { return attributes_.isLocked(); }
  bool doesMethodOverrideAllSignatures() const override {
    return attributes_.doesMethodOverrideAllSignatures();
  }

 protected:
  VcosMethod(char const* name, MethodAttributes attributes, char const* description,
             SignatureTexts const& types);

 private:
  using Bit = MethodAttributes::Bit;

  std::string name_;
  std::string description_;
  COSMethodSignaturePtr signature_;
  MethodAttributes attributes_;
};

// Body takes the input cells and answers the native result, if any.
template <class Body>
class MethodImpl final : public VcosMethod {
 public:
  MethodImpl(char const* name, MethodAttributes attributes, char const* description,
             SignatureTexts const& types, Body body)
      : VcosMethod(name, attributes, description, types), body_(body) {}

  void invoke(COSClient const*, int& outputCount, COSValue* outputs, int,
              COSValue const* inputs) const override {
    using Result = decltype(body_(inputs));
    if constexpr (std::is_void_v<Result>) {
      body_(inputs);
    } else {
      outputs[0] = ConversionOf<Result>::toValue(body_(inputs));
      outputCount = 1;
    }
  }

 private:
  Body body_;
};

// Makes a wrapper that lives as long as the new object.
template <Wrapper T, class... Arguments>
class VcosConstructor final : public VcosMethod {
 public:
  VcosConstructor(char const* name, MethodAttributes attributes, char const* description)
      : VcosMethod(name, attributes, description, SignatureTexts::of<T*, Arguments...>(nullptr)) {}

  void invoke(COSClient const*, int& outputCount, COSValue* outputs, int,
              COSValue const* inputs) const override {
    auto const make = [](Arguments const&... arguments) { return std::make_unique<T>(arguments...); };
    std::unique_ptr<T> wrapper = callWithCells<Arguments...>(make, inputs);
    BindingRegistry::announceForConstructor(wrapper.get(), T::kClassName, outputs[0].array(), true);
    static_cast<void>(wrapper.release());  // the registry owns it now
    outputCount = 1;
  }
};

}  // namespace vcos::factory
