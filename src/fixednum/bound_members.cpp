/*
 * Holds the parts of bound properties and methods that do not depend on the native type: finding
 * the value type, building the default and the signature, and fetching an object's native data.
 */
#include "fixednum/bound_members.hpp"

namespace vcos {
namespace {

// Types known everywhere win over those of the class's own scope. The result is null if neither
// knows the name.
COSDataTypePtr findType(COSClass const& owner, COSNameID name) {
  COSDataTypePtr const type = COSTypeRepository::getType(name);
  return !type && owner.getTypeScope() ? owner.getTypeScope()->getType(name) : type;
}

}  // namespace

COSPropT::COSPropT(COSClass const& owner, COSNameID name, COSNameID type, MemberAccess getAccess,
                   MemberAccess setAccess, std::uint32_t attributes, char const* description)
    : name_(name),
      description_(description),
      type_(findType(owner, type)),
      factoryDefault_(type_->duplicateValue(type_->getDefaultValue())),
      attributes_(attributes),
      getAccess_(getAccess),
      setAccess_(setAccess),
      className_(owner.getNameID()) {}

void* COSPropT::nativeOf(COSInterface* object) const {
  void* const native = object->getNativeData(className_);
  if (!native) tssv::throwError(fixed::fi::InvalidFixedNumberInput());
  return native;
}

COSMethodBase::COSMethodBase(COSNameID className, COSNameID name, MemberAccess access, Types outputs,
                             Types inputs)
    : className_(className), name_(name), access_(access) {
  // The object is always the first input, written as the class name and "scalar", for example
  // "fixed.BinaryScaling scalar". Callers therefore list only the inputs after it.
  signature_.addInput(COSString(className.c_str(), "scalar", ' ').c_str());
  for (char const* const type : outputs) signature_.addOutput(type);
  for (char const* const type : inputs) signature_.addInput(type);
}

}  // namespace vcos
