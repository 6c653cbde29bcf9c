// Host arrays of objects. New arrays belong to the caller, or to the running host call, as all arrays do.
// Copying an array copies the handles; qxIsA follows superclasses; qxCreateClassArray runs the constructor
// without inputs, if the class has one.

#pragma once

#include "platform/objects/object.hpp"
#include "platform/objects/types.hpp"

namespace vcos {

VX_EXPORT qxArray* omCreateVCOSScalar(COSInterfacePtr const& object);
// Its elements start as empty handles, and take objects of the class and of its subclasses.
VX_EXPORT qxArray* omCreateVCOSMatrix(qxSize m, qxSize n, COSNameID className);
// Its elements take objects of any class.
VX_EXPORT qxArray* omCreateVCOSOpaqueMatrix(qxSize m, qxSize n);

// Marks an array whose objects may be of different classes; qxIsHeterogeneous tells.
inline void omSetClassOfHeterogeneousArray(qxArray* array) { qxMarkHeterogeneous(array); }

// Whether it is an array of this system's objects. False for null.
VX_EXPORT bool omIsVCOS(qxArray const* array);
// The class of its one object, or else the class that the array was made for; null if there is none.
VX_EXPORT COSClass* omGetClassOfArray(qxArray const* array);

// An index out of range, or an array that holds no objects, is an error.
VX_EXPORT COSInterfacePtr omGetArrayElement(qxArray const* array, qxSize index);
inline COSInterfacePtr cosiGetArrayElement(qxArray const* array, qxSize index) {
  return omGetArrayElement(array, index);
}
VX_EXPORT void omSetArrayElement(qxArray* array, qxSize index, COSInterfacePtr const& object);

// The native data of the one object in the cell, under the name of its class or of a superclass. Anything
// else in the cell is an error, and so is null data.
VX_EXPORT void* vcosGetScalarObjectValue(COSNameID className, COSValue value);

// Calls the static method "loadobj" of the object's class with the saved value, which stays the caller's, and
// sets the handle to the object that it answers.
VX_EXPORT void omCallLoadobjMethod(COSInterfacePtr& object, COSValue saved, COSDataTypePtr type);

}  // namespace vcos
