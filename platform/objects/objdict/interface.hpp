// An object of the older object system: a native object together with its class. Like all of that system, it
// is for the interpreter's thread only.

#pragma once

#include <memory>
#include <string_view>

#include "platform/objects/objdict/property.hpp"

class UDClass;
class UDInterface;

// Releasing the last handle of an object calls its class's destroyObject.
using UDHandle = std::shared_ptr<UDInterface>;

class VX_EXPORT UDInterface {
 public:
  // The class must outlive the object. Without a class, the native object has no properties and stays its
  // maker's.
  UDInterface(void* object, UDClass* objectClass) : object_(object), class_(objectClass) {}
  ~UDInterface();

  UDInterface(UDInterface const&) = delete;
  UDInterface& operator=(UDInterface const&) = delete;

  void* getObject() const { return object_; }
  UDClass* getClass() const { return class_; }

  // Both copy the value. An unknown property, an access that it denies, and a value that its type does not
  // accept are errors, and change nothing.
  matrix::unique_array get(std::string_view property) const;
  void set(std::string_view property, qxArray const* value, UDAccess access = UDAccess::kExternalSet);

 private:
  UDPropInfo const& accessibleProperty(std::string_view name, UDAccess access) const;

  void* object_;
  UDClass* class_;
};
