// An object, and the counted handle to one. Host arrays hold the same handles (see object_arrays.hpp).

#pragma once

#include <functional>
#include <memory>

#include "platform/arrays/objects.hpp"
#include "platform/objects/description.hpp"

namespace vcos {

namespace factory::full {
class Wrappable;
}

// It keeps one native pointer for its class and one for each superclass, and never frees them itself: at the
// last release each goes to its class's deallocateInstance, that of the most derived class first.
class VX_EXPORT COSInterface final : public matrix::Object,
                                     public std::enable_shared_from_this<COSInterface> {
 public:
  ~COSInterface() override;
  COSInterface(COSInterface const&) = delete;
  COSInterface& operator=(COSInterface const&) = delete;

  COSClass* getObjectClass() const { return class_; }

  // By the full name of a class. Under any name but that of the object's class or a superclass, reading gives
  // null and writing is an error. Writing does not free the pointer that it replaces.
  void* getNativeData(COSNameID className) const;
  void setNativeData(COSNameID className, void* native);

  // The wrapper that is bound to the object (see binding.hpp), under the name of its class, of a superclass,
  // or of no class at all. Null under the name of any other class, and once the object is detached.
  factory::full::Wrappable* getBoundInstance(COSNameID className) const;

  // Gives up the native data now, unless a class's isOkToDestroy objects. Handles stay good, but using a
  // member through one is the error "Vexor:class:destroyed". The argument has no effect.
  void destroy(int = 0);
  bool isDestroyed() const { return destroyed_; }

  std::string className() const override;
  bool isA(std::string_view name) const override;
  // With conversion and access checks, but past any "subsref" or "subsasgn" method and without copying.
  matrix::unique_array getProperty(std::string_view name) override;
  void setProperty(std::string_view name, qxArray const* value) override;
  bool isValue() const override;
  matrix::ObjectHandle copy() override;

 private:
  friend class COSClass;

  struct Part {
    COSClass* owner;
    void* native;
  };

  explicit COSInterface(COSClass* objectClass) : class_(objectClass) {}
  static std::shared_ptr<COSInterface> create(
      COSClass* objectClass, std::function<void*(COSInterface*, COSClass*)> const& makeNative);
  void deallocate();

  COSClass* class_;
  std::vector<Part> parts_;  // superclasses first
  bool destroyed_ = false;
};

// A handle may be empty. One that is made from a plain pointer shares the count with all others.
class COSInterfacePtr : public std::shared_ptr<COSInterface> {
 public:
  COSInterfacePtr() = default;
  COSInterfacePtr(COSInterface* object) : shared_ptr(object ? object->weak_from_this().lock() : nullptr) {}
  COSInterfacePtr(std::shared_ptr<COSInterface> object) : shared_ptr(std::move(object)) {}
};

}  // namespace vcos
