#include "platform/arrays/objects.hpp"

#include <algorithm>
#include <atomic>

#include "platform/arrays/representation.hpp"

namespace matrix {
namespace {

std::atomic<ObjectSystem*> objectSystem = nullptr;

ObjectHandle& element(qxArray const* array, qxSize index) {
  if (!qxIsObject(array)) detail::error_wrong_class(array->classId, "class object");
  checkIndex(index, array->count);
  return (*array->objects)[index];
}

bool isSharedValue(qxArray const* array, ObjectHandle const& object) {
  return object && object->isValue() && (object.use_count() > 1 || array->objects.use_count() > 1);
}

}  // namespace

Object::~Object() = default;

void setObjectSystem(ObjectSystem* system) { objectSystem = system; }

}  // namespace matrix

using namespace matrix;

qxArray* qxCreateObjectArray(qxSize ndims, qxSize const* dims, char const* className) {
  Contents contents = shaped(qxOBJECT_CLASS, {dims, ndims});
  contents.className = className;
  contents.objects =
      std::make_shared<std::vector<ObjectHandle>>(checkedVectorSize(contents.count, sizeof(ObjectHandle)));
  return publish(std::move(contents));
}

qxArray* qxCreateObjectScalar(ObjectHandle object) {
  qxSize const one = 1;
  qxArray* const array = qxCreateObjectArray(1, &one, object->className().c_str());
  qxSetObject(array, 0, std::move(object));
  return array;
}

qxArray* qxCreateClassArray(char const* className) {
  ObjectSystem* const system = objectSystem;
  if (!system) raise("unknownClass", std::string("There is no class \"") + className + "\".");
  return to_vexor(system->createDefault(className));
}

ObjectHandle const& qxGetObject(qxArray const* array, qxSize index) { return element(array, index); }

void qxSetObject(qxArray* array, qxSize index, ObjectHandle object) {
  element(array, index) = std::move(object);
}

bool qxIsA(qxArray const* array, char const* className) {
  if (std::string_view(qxGetClassName(array)) == className) return true;
  if (!qxIsObject(array)) return false;
  if (qxIsEmpty(array)) {
    ObjectSystem* const system = objectSystem;
    return system && system->derivesFrom(array->className, className);
  }
  std::span const objects(array->objects->data(), array->count);
  return std::all_of(objects.begin(), objects.end(),
                     [className](ObjectHandle const& object) { return object && object->isA(className); });
}

void qxMarkHeterogeneous(qxArray* array) { array->heterogeneous = true; }

bool qxIsHeterogeneous(qxArray const* array) { return array->heterogeneous; }

bool qxSharesValueObjects(qxArray const* array) {
  return qxIsObject(array) &&
         std::any_of(array->objects->begin(), array->objects->end(),
                     [array](ObjectHandle const& object) { return isSharedValue(array, object); });
}

void qxUnshareValueObjects(qxArray* array) {
  if (!qxSharesValueObjects(array)) return;
  std::vector<ObjectHandle> own;
  for (ObjectHandle const& object : *array->objects) {
    own.push_back(isSharedValue(array, object) ? object->copy() : object);
  }
  array->objects = std::make_shared<std::vector<ObjectHandle>>(std::move(own));
}

qxArray* qxGetProperty(qxArray const* array, qxSize index, char const* name) {
  if (!qxIsObject(array) || index >= array->count) return nullptr;
  ObjectHandle const& object = element(array, index);
  return object ? to_vexor(object->getProperty(name)) : nullptr;
}

void qxSetProperty(qxArray const* array, qxSize index, char const* name, qxArray const* value) {
  // An array that is stored in its own property counts as a second holder of its objects.
  unique_array const ownValue = adopt(value == array ? qxDuplicateArray(value) : nullptr);
  qxUnshareValueObjects(const_cast<qxArray*>(array));
  ObjectHandle const& object = element(array, index);
  if (!object) raise("noObject", "The element holds no object.");
  object->setProperty(name, ownValue ? ownValue.get() : value);
}
