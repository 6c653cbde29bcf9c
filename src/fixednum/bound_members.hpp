// Properties and methods that are bound to functions of an object's native data, so that they need no class
// of their own. This defines the member templates that platform/objects/class.hpp declares.

#pragma once

#include <functional>

#include "fixednum/common.hpp"

namespace vcos {

// Each attribute is one bit, so sets are formed with | and tested with &. Most bits grant or mark
// something; kPropHoldsNoInterfaces instead rules something out.
enum PropAttribute : std::uint32_t {
  kPropAbstract = 0x0001,
  kPropInitAllowed = 0x0002,
  kPropDefaultAllowed = 0x0004,
  kPropResetAllowed = 0x0008,
  kPropSealed = 0x0010,
  kPropTransient = 0x0020,
  kPropCopyAllowed = 0x0040,
  kPropListenerGetAllowed = 0x0080,
  kPropListenerSetAllowed = 0x0100,
  kPropInspectAllowed = 0x0200,
  kPropAbortSet = 0x0400,
  kPropVisible = 0x0800,
  kPropStatic = 0x1000,
  kPropDependent = 0x2000,
  kPropHoldsNoInterfaces = 0x4000,
  kPropWarnOnCopyError = 0x8000,
};

// What all of the module's bound properties allow.
inline constexpr std::uint32_t kPropBasics = kPropDefaultAllowed | kPropResetAllowed |
                                             kPropListenerGetAllowed | kPropListenerSetAllowed |
                                             kPropInspectAllowed;

// Accessors that are member functions of the native type. The getter must be const, and the
// signatures must match V exactly. The release function may stay null when a value needs no
// cleanup.
template <class T, class V>
struct PropMethods {
  V (T::*get)() const;
  void (T::*set)(V);
  void (T::*release)(V) = nullptr;
};

// The same for free functions that take the native pointer, used where a value needs converting or
// checking on the way. For example, "dims" supplies a release function and "ndims" does not.
template <class Pointer, class V>
struct CPropMethods {
  V (*get)(Pointer);
  void (*set)(Pointer, V);
  void (*release)(Pointer, V) = nullptr;
};

// A bound property but for its accessors.
class COSPropT : public COSPropInfo, public ZeroFilled {
 public:
  // The class system must know the type.
  COSPropT(COSClass const& owner, COSNameID name, COSNameID type, MemberAccess getAccess,
           MemberAccess setAccess, std::uint32_t attributes, char const* description);
  // Gives back the duplicate made by the constructor, through the same type that made it. type_ is
  // still alive here because members are destroyed after this body.
  ~COSPropT() override { type_->releaseValue(factoryDefault_); }
  // A copy would hold the same factoryDefault_, and both destructors would release it.
  COSPropT(COSPropT const&) = delete;
  COSPropT& operator=(COSPropT const&) = delete;

  char const* getName() const final { return name_.c_str(); }
  char const* getDescription() const final { return description_.c_str(); }
  // The property keeps ownership of this value and releases it in its destructor.
  COSValue getFactoryDefault() const final { return factoryDefault_; }
  COSDataTypePtr getDataType() const final { return type_; }
  MemberAccess getMemberGetAccess() const final { return getAccess_; }
  MemberAccess getMemberSetAccess() const final { return setAccess_; }

  // In this and the following queries any nonzero masked value converts to true, whichever bit it
  // is.
  bool isAbstract() const final { return attributes_ & kPropAbstract; }
  bool isInitAllowed() const final { return attributes_ & kPropInitAllowed; }
  bool isDefaultAllowed() const final { return attributes_ & kPropDefaultAllowed; }
  bool isResetAllowed() const final { return attributes_ & kPropResetAllowed; }
  bool isSealed() const final { return attributes_ & kPropSealed; }
  bool isTransient() const final { return attributes_ & kPropTransient; }
  bool isCopyAllowed() const final { return attributes_ & kPropCopyAllowed; }
  bool isListenerGetAllowed() const final { return attributes_ & kPropListenerGetAllowed; }
  bool isListenerSetAllowed() const final { return attributes_ & kPropListenerSetAllowed; }
  bool isInspectAllowed() const final { return attributes_ & kPropInspectAllowed; }
  bool isAbortSet() const final { return attributes_ & kPropAbortSet; }
  bool isVisible() const final { return attributes_ & kPropVisible; }
  bool isStatic() const final { return attributes_ & kPropStatic; }
  bool isDependent() const final { return attributes_ & kPropDependent; }
  bool isWarnOnCopyError() const final { return attributes_ & kPropWarnOnCopyError; }
  bool canContainInterfaces() const final {
    // The attribute can only narrow the answer: without it the type decides, and with it the
    // answer is no.
    return !(attributes_ & kPropHoldsNoInterfaces) && type_->canContainInterfaces();
  }

 protected:
  // An object that has lost its data is an error.
  void* nativeOf(COSInterface* object) const;

 private:
  COSNameID name_;
  COSString description_;
  // Must stay declared before factoryDefault_. Members are initialized in the order of
  // declaration, and the default value is made by calling this type.
  COSDataTypePtr type_;
  COSValue factoryDefault_;
  std::uint32_t attributes_;
  MemberAccess getAccess_;
  MemberAccess setAccess_;
  // Selects which native data to fetch from an object, so it is the name of the class that
  // registered the property.
  COSNameID className_;
};

// Adds typed access to COSPropT. Pointer is the native pointer type, V the value type, and
// Accessors one of the two accessor structs above.
template <class Pointer, class V, class Accessors>
class COSBoundProp final : public COSPropT {
 public:
  // Takes the accessors first and passes the rest to COSPropT unchanged. Everything goes by const
  // reference, so the owning class is not copied.
  template <class... Arguments>
  explicit COSBoundProp(Accessors const& accessors, Arguments const&... arguments)
      : COSPropT(arguments...), accessors_(accessors) {}

  COSValue getValue(COSInterface* object) const override {
    // std::invoke covers both accessor structs: it calls a member function on the pointer, or a
    // free function with the pointer as its argument.
    return COSValue::of(std::invoke(accessors_.get, native(object)));
  }
  void setValue(COSInterface* object, COSValue value) const override {
    std::invoke(accessors_.set, native(object), value.as<V>());
  }
  void releaseValue(COSInterface* object, COSValue value) const override {
    // The value is one that getValue produced. With no release function this does nothing.
    if (accessors_.release) std::invoke(accessors_.release, native(object), value.as<V>());
  }

 private:
  // The cast is unchecked, so Pointer must match what the class's allocateInstance returned, such
  // as Number* for "fixed.BinaryScaling". The result is never null, as nativeOf throws in that
  // case.
  Pointer native(COSInterface* object) const { return static_cast<Pointer>(nativeOf(object)); }

  Accessors accessors_;
};

template <class T, class V>
using COSPropCPPT = COSBoundProp<T*, V, PropMethods<T, V>>;
template <class Pointer, class V>
using COSPropCT = COSBoundProp<Pointer, V, CPropMethods<Pointer, V>>;

// A bound method but for its function. Its first input is one object of the class.
class COSMethodBase : public COSMethodInfo {
 public:
  using Types = std::span<char const* const>;

  // The type lists are spans that are read only during construction, so the caller's arrays may be
  // temporary.
  COSMethodBase(COSNameID className, COSNameID name, MemberAccess access, Types outputs, Types inputs);

  char const* getName() const final { return name_.c_str(); }
  MemberAccess getMemberAccess() const final { return access_; }
  // Points into this object and is valid only as long as the method exists.
  COSMethodSignature const* getMethodSignature() const final { return &signature_; }

 protected:
  void* nativeOf(COSValue object) const { return vcosGetScalarObjectValue(className_, object); }

 private:
  COSNameID className_;
  COSNameID name_;
  MemberAccess access_;
  COSMethodSignature signature_;
};

// Pointer is the native type that the bound function expects as its first argument.
template <class Pointer>
class COSMethodCLNRN : public COSMethodBase {
 public:
  using Function = void (*)(Pointer, int, COSValue*, int, COSValue const*);

  template <class... Arguments>
  explicit COSMethodCLNRN(Function function, Arguments const&... arguments)
      : COSMethodBase(arguments...), function_(function) {}

  void invoke(COSClient const*, int& outputCount, COSValue* outputs, int inputCount,
              COSValue const* inputs) const override {
    // The object is taken off the front: a call with the object and two more inputs reaches the
    // function with a count of 2, and its inputs[0] is the first one after the object. The output
    // count goes by value, so the function cannot change it for the caller.
    function_(static_cast<Pointer>(nativeOf(inputs[0])), outputCount, outputs, inputCount - 1, inputs + 1);
  }

 private:
  Function function_;
};

// It gives a result also if none was asked for.
template <class Pointer>
class COSMethodWithAnsCLNRN final : public COSMethodCLNRN<Pointer> {
 public:
  using COSMethodCLNRN<Pointer>::COSMethodCLNRN;

  void invoke(COSClient const* client, int& outputCount, COSValue* outputs, int inputCount,
              COSValue const* inputs) const override {
    // The count is a reference, so the caller also learns that there is one result. The outputs
    // array must have room for it even when none was requested.
    if (outputCount == 0) outputCount = 1;
    COSMethodCLNRN<Pointer>::invoke(client, outputCount, outputs, inputCount, inputs);
  }
};

// T and V have to be named at the call when the accessors are written as a braced list, since
// nothing can be deduced from one: addProperty<Number, bool>(...). The class takes ownership of
// the new property.
template <class T, class V>
void COSClass::addProperty(COSNameID name, COSNameID type, PropMethods<T, V> const& accessors,
                           MemberAccess getAccess, MemberAccess setAccess, std::uint32_t attributes,
                           char const* description) {
  addPropertyInfo(std::make_unique<COSPropCPPT<T, V>>(accessors, *this, name, type, getAccess, setAccess,
                                                      attributes, description));
}

template <class Pointer, class V>
void COSClass::addCProperty(COSNameID name, COSNameID type, CPropMethods<Pointer, V> const& accessors,
                            MemberAccess getAccess, MemberAccess setAccess, std::uint32_t attributes,
                            char const* description) {
  addPropertyInfo(std::make_unique<COSPropCT<Pointer, V>>(accessors, *this, name, type, getAccess, setAccess,
                                                          attributes, description));
}

template <class Pointer>
void COSClass::addMethod(COSNameID name, MemberAccess access, int outputCount, char const* const* outputTypes,
                         int inputCount, char const* const* inputTypes,
                         void (*function)(Pointer, int, COSValue*, int, COSValue const*), bool withAnswer) {
  // A null pointer with a count of zero gives an empty list, which is how addQuestion says that
  // there are no further inputs.
  COSMethodBase::Types const outputs(outputTypes, outputCount);
  COSMethodBase::Types const inputs(inputTypes, inputCount);
  // Both variants are built from the same arguments and differ only in how they treat a request
  // for zero outputs.
  if (withAnswer) {
    addMethodInfo(std::make_unique<COSMethodWithAnsCLNRN<Pointer>>(function, getNameID(), name, access,
                                                                   outputs, inputs));
  } else {
    addMethodInfo(
        std::make_unique<COSMethodCLNRN<Pointer>>(function, getNameID(), name, access, outputs, inputs));
  }
}

}  // namespace vcos
