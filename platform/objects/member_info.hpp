// The descriptions of methods and properties. The system acts on the operations that have a comment and on
// the access; the other answers are only there to be asked.
//
// invoke, getValue and setValue run in a host call (see platform/arrays/call_frame.hpp), so arrays that they
// make and do not hand on are freed afterwards, also after an exception.

#pragma once

#include "platform/objects/access.hpp"
#include "platform/objects/description.hpp"
#include "platform/objects/object.hpp"
#include "platform/objects/signature.hpp"
#include "platform/objects/types.hpp"

namespace vcos {

// A method, a constructor (the method that is named like its class) or a function of a package.
class VX_EXPORT COSMethodInfo : public ZeroFilled {
 public:
  virtual ~COSMethodInfo();

  // The name that callers use.
  virtual char const* getName() const = 0;
  virtual char const* getDescription() const { return nullptr; }
  virtual char const* getDetailedDescription() const { return nullptr; }
  virtual MemberAccess getMemberAccess() const { return MemberAccess::kPublic; }
  virtual ExtendedAccess getExtendedAccess() const { return {getMemberAccess()}; }
  // Never null, and complete by the time the method is added.
  virtual COSMethodSignature const* getMethodSignature() const = 0;

  // The inputs are converted to their declared types, and borrowed. There is always at least one output cell,
  // and all start as 0. `outputCount` comes in as the number asked for and goes out as the number given; an
  // array that is counted but not stored is the error "Vexor:unassignedOutputs". Stored arrays pass to the
  // system.
  //
  // A constructor finds the new object in output 0. It may store another there and forget the first.
  //
  // "subsasgn" and "subsasgnandgrow" may change an object of a value class in input 0: nothing else shares
  // it.
  virtual void invoke(COSClient const* client, int& outputCount, COSValue* outputs, int inputCount,
                      COSValue const* inputs) const = 0;

  // If not, an object in any place among the inputs selects the method.
  virtual bool isFirstArgDispatch() const { return true; }
  // A static method is called as "package.Class.name".
  virtual bool isStatic() const { return false; }
  // A class is abstract until a method or a declared name hides each such method.
  virtual bool isAbstract() const { return false; }
  virtual bool isSealed() const { return false; }
  virtual bool isVisible() const { return true; }
  virtual bool isDestructible() const { return true; }
  virtual bool isLocked() const { return true; }
  virtual bool doesMethodOverrideAllSignatures() const { return false; }
};

// It comes from the ordinary allocator, unless a subclass also derives from ZeroFilled.
class VX_EXPORT COSPropInfo {
 public:
  virtual ~COSPropInfo();

  // The name that callers use.
  virtual char const* getName() const = 0;
  virtual char const* getDescription() const { return nullptr; }
  virtual char const* getDetailedDescription() const { return nullptr; }
  virtual COSValue getFactoryDefault() const { return {}; }
  // Never empty. It is asked for at each read and write.
  virtual COSDataTypePtr getDataType() const = 0;
  virtual MemberAccess getMemberGetAccess() const { return MemberAccess::kPublic; }
  virtual ExtendedAccess getExtendedGetAccess() const { return {getMemberGetAccess()}; }
  virtual MemberAccess getMemberSetAccess() const { return MemberAccess::kPublic; }
  virtual ExtendedAccess getExtendedSetAccess() const { return {getMemberSetAccess()}; }
  virtual bool isSealed() const { return false; }
  virtual bool hasInternalDefault() const { return false; }
  virtual bool isInitAllowed() const { return false; }
  virtual bool isDefaultAllowed() const { return false; }
  virtual bool isResetAllowed() const { return false; }
  virtual bool isAbstract() const { return false; }
  virtual bool isTransient() const { return false; }
  virtual bool isCopyAllowed() const { return true; }
  virtual bool isWarnOnCopyError() const { return false; }
  virtual bool isListenerGetAllowed() const { return true; }
  virtual bool isListenerSetAllowed() const { return true; }
  virtual bool isInspectAllowed() const { return true; }
  virtual bool isAbortSet() const { return false; }
  virtual bool isVisible() const { return true; }
  virtual bool isNeverAmbiguous() const { return false; }
  virtual bool isStatic() const { return false; }
  virtual bool isDependent() const { return false; }
  virtual bool isGrandfathered() const { return false; }
  virtual COSPropInfo const* getGrandfatheredProp(double) const { return nullptr; }
  // The system copies the value and then hands it to releaseValue.
  virtual COSValue getValue(COSInterface* object) const = 0;
  // The value is converted to the data type, and borrowed.
  virtual void setValue(COSInterface* object, COSValue value) const = 0;
  // Gets each value of getValue once, also if the copy has failed. It must not throw.
  virtual void releaseValue(COSInterface*, COSValue) const {}
  virtual bool canContainInterfaces() const { return getDataType()->canContainInterfaces(); }
  virtual bool isDestructible() const { return true; }
  virtual Enumeration<COSInterfacePtr> getInterfaces(COSClient const*, COSInterface*) const { return {}; }
  virtual Enumeration<qxArray*> getVXArrays(COSClient const*, COSInterface*) const { return {}; }
};

}  // namespace vcos
