#include "platform/objects/object_arrays.hpp"

#include "platform/objects/errors.hpp"
#include "platform/objects/package.hpp"
#include "platform/runtime/interpreter.hpp"

namespace vcos {
namespace {

constexpr std::string_view kOpaqueClassName = "opaque";

bool isOpaque(qxArray const* array) { return qxGetClassName(array) == kOpaqueClassName; }

COSInterface& required(COSInterfacePtr const& object) {
  if (!object) raise("noObject", "The handle holds no object.");
  return *object;
}

COSInterfacePtr onlyObject(qxArray const* array) {
  if (!omIsVCOS(array) || !qxIsScalar(array)) raise("wrongType", "Expected a single object.");
  return &required(omGetArrayElement(array, 0));
}

}  // namespace

qxArray* omCreateVCOSScalar(COSInterfacePtr const& object) {
  return qxCreateObjectScalar(required(object).shared_from_this());
}

qxArray* omCreateVCOSMatrix(qxSize m, qxSize n, COSNameID className) {
  qxSize const dims[] = {m, n};
  return qxCreateObjectArray(2, dims, className.c_str());
}

qxArray* omCreateVCOSOpaqueMatrix(qxSize m, qxSize n) { return omCreateVCOSMatrix(m, n, kOpaqueClassName); }

bool omIsVCOS(qxArray const* array) {
  return array && qxIsObject(array) && (isOpaque(array) || omGetClassOfArray(array));
}

COSClass* omGetClassOfArray(qxArray const* array) {
  if (!array || !qxIsObject(array)) return nullptr;
  // No handle is needed: the array holds the object.
  auto const* const object =
      qxIsScalar(array) ? dynamic_cast<COSInterface const*>(qxGetObject(array, 0).get()) : nullptr;
  return object ? object->getObjectClass() : COSPackage::getRoot()->findClass(qxGetClassName(array));
}

COSInterfacePtr omGetArrayElement(qxArray const* array, qxSize index) {
  return std::dynamic_pointer_cast<COSInterface>(qxGetObject(array, index));
}

void omSetArrayElement(qxArray* array, qxSize index, COSInterfacePtr const& object) {
  if (object && !isOpaque(array) && !object->isA(qxGetClassName(array))) {
    raise("wrongType", "An array of " + std::string(qxGetClassName(array)) + " cannot hold a " +
                           object->className() + ".");
  }
  qxSetObject(array, index, object);
}

void* vcosGetScalarObjectValue(COSNameID className, COSValue value) {
  if (void* const native = onlyObject(value.array())->getNativeData(className)) return native;
  raise("noObject", "The object holds no data of the class " + className.str() + ".");
}

void omCallLoadobjMethod(COSInterfacePtr& object, COSValue saved, COSDataTypePtr type) {
  if (!type) type = COSDataTypePtr("any");
  object = onlyObject(runtime::call(required(object).className() + ".loadobj", {type->toArray(saved)}).get());
}

}  // namespace vcos
