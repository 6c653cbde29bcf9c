// The description of a class. The system acts on the operations that have a comment; the other answers are
// only there to be asked.

#pragma once

#include "platform/objects/description.hpp"
#include "platform/objects/object.hpp"
#include "platform/objects/types.hpp"

namespace vcos {

class COSLoadInfo;
class COSModule;

class VX_EXPORT COSClassInfo : public ZeroFilled {
 public:
  virtual ~COSClassInfo();

  // Without the package.
  virtual char const* getName() const = 0;
  virtual char const* getDescription() const { return nullptr; }
  virtual char const* getDetailedDescription() const { return nullptr; }
  virtual int getAccess() const { return 0; }
  // Adds superclasses and members, in any order. It runs once, before the class is first used; if it throws,
  // again at the next use.
  virtual void initializeClass(COSClass* theClass, COSClient const* client) = 0;
  // The native data that a new object, of this class or of a subclass, keeps under this class's name.
  virtual void* allocateInstance(COSInterface*) { return nullptr; }
  // Gets the pointer that the object holds when it goes, which may be another one or null. It must not throw.
  virtual void deallocateInstance(COSInterface*, void*) {}
  virtual void updateInstance(void*) {}
  // Asked by COSInterface::destroy, not at the last release.
  virtual bool isOkToDestroy(COSClient const*, COSInterface*) const { return true; }
  virtual bool isHidden() const { return false; }
  virtual bool isFullNameDisplayed() const { return false; }
  virtual bool isPropertyNameReservedByThisClass(char const*) const { return false; }
  virtual bool canOtherClassContainThisClass(COSNameID) const { return false; }
  virtual bool canThisClassContainOtherClass(COSNameID) const { return false; }
  // If not, it is a value class, which needs copyInstance.
  virtual bool isHandleClass() const { return true; }
  virtual bool isHandleCompatible() const { return false; }
  virtual bool isEnumeration() const { return false; }
  virtual int getConnectAccess() const { return 0; }
  virtual int getConnectivity() const { return 0; }
  virtual bool areChildrenSaved() const { return true; }
  // An abstract class has no objects of its own.
  virtual bool isAbstract() const { return false; }
  virtual bool useClassDefaultsOnLoad() const { return false; }
  virtual bool isSealed() const { return false; }
  virtual bool isPropertyTruncationAllowed() const { return false; }
  virtual bool isConstructedOnLoad() const { return true; }
  // It holds for all properties of the class's objects, inherited ones too.
  virtual bool arePropertiesCaseInsensitive() const { return false; }
  virtual bool hasNonConvertingConstructor() const { return false; }
  virtual bool isInstanceLeaf() const { return (getConnectivity() & ~2) == 0; }
  virtual bool isDestructible() const { return true; }
  virtual bool isLocked() const { return true; }
  virtual bool attemptToLoadProperty(char const*) { return false; }
  virtual bool attemptToLoadMethod(char const*) { return false; }
  virtual bool attemptToLoadEvent(char const*) { return false; }
  // NOLINTBEGIN(performance-unnecessary-value-param): overriders match the class system's signatures
  virtual void instanceLoaded(COSInterfacePtr, COSLoadInfo const*) {}
  virtual void customSave(COSInterfacePtr, COSValue&, COSDataTypePtr&) {}
  // NOLINTEND(performance-unnecessary-value-param)
  virtual void customLoad(COSInterfacePtr&, COSValue, COSDataTypePtr) {}
  virtual COSModule* getModule() const { return nullptr; }
  virtual bool areClassFunctionsAllowed() const { return false; }
  virtual bool areExtensionMethodsAllowed() const { return false; }
  virtual bool usesRootRecords() const { return false; }
  virtual bool doEventsHaveSeparateNamespace() const { return false; }
  virtual bool doesInexactPropertyNameIssueWarning() const { return false; }
  virtual bool usesCustomChildrenList() const { return false; }
  virtual int getArrayNature() const { return 0; }
  virtual Enumeration<COSInterfacePtr> getChildrenOfInstance(COSInterface*) const { return {}; }
  virtual void classIsAbstract() {}
  virtual bool allowInstanceUpdates() const { return false; }
  // New native data with the same value, for the copy of an object of a value class; it takes the place of
  // allocateInstance. Null is copied without asking. The base raises "Vexor:class:notCopyable".
  virtual void* copyInstance(void const* native);
};

}  // namespace vcos
