// Arrays of objects. An element is a counted handle, so copies of an array share their objects. The classes
// themselves belong to an object system, which libqx knows only through the two interfaces here.

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/arrays/matrix.hpp"

namespace matrix {

class VX_EXPORT Object {
 public:
  virtual ~Object();

  virtual std::string className() const = 0;
  // Whether its class is the named one or derives from it.
  virtual bool isA(std::string_view name) const = 0;
  // A copy of the value, or null if there is no such property.
  virtual unique_array getProperty(std::string_view name) = 0;
  // Stores a copy of the value.
  virtual void setProperty(std::string_view name, qxArray const* value) = 0;

  // An object of a value class is copied before it is changed while another value shares it. All other
  // objects are shared for good, and are never asked for a copy.
  virtual bool isValue() const { return false; }
  virtual std::shared_ptr<Object> copy() { return nullptr; }
};

using ObjectHandle = std::shared_ptr<Object>;

// Answers the questions about classes that no object is at hand for.
class VX_EXPORT ObjectSystem {
 public:
  // A default object of the class, which is loaded if need be.
  virtual unique_array createDefault(std::string_view className) = 0;
  virtual bool derivesFrom(std::string_view className, std::string_view baseName) = 0;

 protected:
  ~ObjectSystem() = default;
};

// The system must stay alive until it is replaced.
VX_EXPORT void setObjectSystem(ObjectSystem* system);

}  // namespace matrix

// An array of null handles.
VX_EXPORT qxArray* qxCreateObjectArray(qxSize ndims, qxSize const* dims, char const* className);
VX_EXPORT qxArray* qxCreateObjectScalar(matrix::ObjectHandle object);
// A default object of the named class, made by the object system.
VX_EXPORT qxArray* qxCreateClassArray(char const* className);

VX_EXPORT matrix::ObjectHandle const& qxGetObject(qxArray const*, qxSize index);
VX_EXPORT void qxSetObject(qxArray*, qxSize index, matrix::ObjectHandle object);

// The mark of an array whose objects may be of different classes. Copies of the array keep it.
VX_EXPORT void qxMarkHeterogeneous(qxArray*);
VX_EXPORT bool qxIsHeterogeneous(qxArray const*);

// Whether the array holds an object of a value class that another array or handle holds too.
VX_EXPORT bool qxSharesValueObjects(qxArray const*);
// Gives the array copies of its own of such objects.
VX_EXPORT void qxUnshareValueObjects(qxArray*);

// A copy of the property's value; null if there is no object at that index or it has no such property.
VX_EXPORT qxArray* qxGetProperty(qxArray const*, qxSize index, char const* name);
// Stores a copy of the value. It changes the object, not the array, which may therefore be const; but a
// shared object of a value class is first replaced by a copy, so that only this array sees the change.
VX_EXPORT void qxSetProperty(qxArray const*, qxSize index, char const* name, qxArray const* value);
