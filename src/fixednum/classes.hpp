// The descriptions of the module's three classes.

#pragma once

#include "fixednum/common.hpp"

namespace fixednum {

// "embedded.fi2", the abstract base of the number classes. The interpreter implements all its members.
class AbstractFiClassInfo final : public vcos::COSClassInfo {
 public:
  char const* getName() const override { return "fi2"; }
  void initializeClass(vcos::COSClass* theClass, vcos::COSClient const*) override;
  bool canOtherClassContainThisClass(vcos::COSNameID) const override { return true; }
  bool canThisClassContainOtherClass(vcos::COSNameID) const override { return true; }
  bool isHandleClass() const override { return false; }
  bool isAbstract() const override { return true; }
  bool isConstructedOnLoad() const override { return false; }
  bool arePropertiesCaseInsensitive() const override { return true; }
  void customLoad(vcos::COSInterfacePtr& object, COSValue saved, vcos::COSDataTypePtr type) override {
    vcos::omCallLoadobjMethod(object, saved, type);
  }
};

// A value class whose objects each own one Native.
template <class Native>
class ValueClassInfo : public vcos::COSClassInfo {
 public:
  void deallocateInstance(vcos::COSInterface*, void* native) final { delete static_cast<Native*>(native); }
  void* copyInstance(void const* native) final { return new Native(*static_cast<Native const*>(native)); }
  bool isHandleClass() const final { return false; }
};

// "fixed.BinaryScaling", a fixed-point array.
class BinaryScalingClassInfo final : public ValueClassInfo<Number> {
 public:
  char const* getName() const override { return "BinaryScaling"; }
  void initializeClass(vcos::COSClass* theClass, vcos::COSClient const*) override;
  void* allocateInstance(vcos::COSInterface*) override;
  bool canOtherClassContainThisClass(vcos::COSNameID) const override { return true; }
  bool canThisClassContainOtherClass(vcos::COSNameID) const override { return true; }
  bool arePropertiesCaseInsensitive() const override { return true; }
};

// "fixed.Cast", a conversion that is applied by indexing it with a number of one element.
class CastClassInfo final : public ValueClassInfo<Cast> {
 public:
  char const* getName() const override { return "Cast"; }
  void initializeClass(vcos::COSClass* theClass, vcos::COSClient const*) override;
  void* allocateInstance(vcos::COSInterface*) override;
};

// Gives the interpreter the few bodies of declared methods that the module brings itself. A function that is
// defined already stays.
void defineInterpreterFunctions();

}  // namespace fixednum
