// Cell arrays, structs and records.

#include <algorithm>
#include <new>

#include "platform/arrays/representation.hpp"

namespace matrix {
namespace {

bool hasFields(qxArray const* array) {
  return array->classId == qxSTRUCT_CLASS || array->classId == qxRECORD_CLASS;
}

void requireFields(qxArray const* array) {
  if (!hasFields(array)) detail::error_wrong_class(array->classId, "struct");
}

qxSize slotCount(qxSize elements, qxSize slotsPerElement) {
  // NOLINTNEXTLINE(bugprone-sizeof-expression): a slot is a pointer
  return checkedVectorSize(checkedProduct(elements, slotsPerElement), sizeof(qxArray*));
}

qxSize cellSlot(qxArray const* array, qxSize index) {
  if (!qxIsCell(array)) detail::error_wrong_class(array->classId, "cell");
  checkIndex(index, array->count);
  return index;
}

qxSize fieldSlot(qxArray const* array, qxSize index, int field) {
  requireFields(array);
  qxSize const fieldCount = array->children->fieldNames.size();
  checkIndex(index, array->count);
  checkIndex(static_cast<qxSize>(field), fieldCount);
  return index * fieldCount + static_cast<qxSize>(field);
}

void destroyChild(qxArray* child) {
  if (child) child->container = nullptr;
  qxDestroyArray(child);
}

}  // namespace

Children::Children(qxSize elementCount, qxSize slotsPerElement)
    : elements(elementCount), slots(slotCount(elementCount, slotsPerElement)) {}

Children::~Children() { std::for_each(slots.begin(), slots.end(), destroyChild); }

void Children::store(qxSize slot, qxArray* value) {
  if (value == slots[slot]) return;
  if (value) {
    if (value->container || value->children.get() == this) {
      raise("alreadyContained", "An array can lie in only one container, and not in itself.");
    }
    Temporaries::remove(value);
    value->container = this;
  }
  destroyChild(std::exchange(slots[slot], value));
}

unique_array detail::create_cell(qxSize m, qxSize n) {
  try {
    return adopt(qxCreateCellMatrix(m, n));
  } catch (std::bad_alloc const&) {
    return nullptr;
  }
}

}  // namespace matrix

using namespace matrix;

qxArray* qxCreateCellArray(qxSize ndims, qxSize const* dims) {
  Contents contents = shaped(qxCELL_CLASS, {dims, ndims});
  contents.children = std::make_shared<Children>(contents.count, 1);
  return publish(std::move(contents));
}

qxArray* qxCreateCellMatrix(qxSize m, qxSize n) {
  qxSize const dims[] = {m, n};
  return qxCreateCellArray(2, dims);
}

qxArray* qxCreateStructArray(qxSize ndims, qxSize const* dims, int nfields, char const* const* names) {
  if (nfields < 0) raise("negativeFieldCount", "A struct cannot have a negative number of fields.");
  Contents contents = shaped(qxSTRUCT_CLASS, {dims, ndims});
  contents.children = std::make_shared<Children>(contents.count, static_cast<qxSize>(nfields));
  contents.children->fieldNames.assign(names, names + nfields);
  return publish(std::move(contents));
}

qxArray* qxCreateStructMatrix(qxSize m, qxSize n, int nfields, char const* const* names) {
  qxSize const dims[] = {m, n};
  return qxCreateStructArray(2, dims, nfields, names);
}

qxArray* qxCreateStackStruct(qxSize entries) {
  char const* const names[] = {"file", "name", "line"};
  return qxCreateStructMatrix(entries, 1, std::size(names), names);
}

void qxSetClassName(qxArray* array, char const* className) {
  requireFields(array);
  array->className = className;
  array->classId = qxRECORD_CLASS;
}

qxArray* qxGetCell(qxArray const* array, qxSize index) {
  qxSize const slot = cellSlot(array, index);
  return array->children->slots[slot];
}

void qxSetCell(qxArray* array, qxSize index, qxArray* value) {
  qxSize const slot = cellSlot(array, index);
  array->children->store(slot, value);
}

int qxGetNumberOfFields(qxArray const* array) {
  return hasFields(array) ? static_cast<int>(array->children->fieldNames.size()) : 0;
}

char const* qxGetFieldNameByNumber(qxArray const* array, int field) {
  checkIndex(static_cast<qxSize>(field), static_cast<qxSize>(qxGetNumberOfFields(array)));
  return array->children->fieldNames[static_cast<qxSize>(field)].c_str();
}

int qxGetFieldNumber(qxArray const* array, char const* name) {
  if (!hasFields(array)) return -1;
  auto const& names = array->children->fieldNames;
  auto const found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

int qxAddField(qxArray* array, char const* name) {
  requireFields(array);
  if (int const field = qxGetFieldNumber(array, name); field >= 0) return field;

  Children& children = *array->children;
  qxSize const before = children.fieldNames.size();
  std::vector<qxArray*> slots(slotCount(children.elements, before + 1));
  for (qxSize i = 0; i < children.elements; ++i) {
    std::copy_n(children.slots.data() + i * before, before, slots.data() + i * (before + 1));
  }
  children.fieldNames.emplace_back(name);
  children.slots = std::move(slots);
  return static_cast<int>(before);
}

qxArray* qxGetFieldByNumber(qxArray const* array, qxSize index, int field) {
  qxSize const slot = fieldSlot(array, index, field);
  return array->children->slots[slot];
}

void qxSetFieldByNumber(qxArray* array, qxSize index, int field, qxArray* value) {
  qxSize const slot = fieldSlot(array, index, field);
  array->children->store(slot, value);
}

qxArray* qxGetField(qxArray const* array, qxSize index, char const* name) {
  int const field = qxGetFieldNumber(array, name);
  return field < 0 ? nullptr : qxGetFieldByNumber(array, index, field);
}

void qxSetField(qxArray* array, qxSize index, char const* name, qxArray* value) {
  int const field = qxGetFieldNumber(array, name);
  if (field < 0) raise("noSuchField", std::string("The array has no field \"") + name + "\".");
  qxSetFieldByNumber(array, index, field, value);
}
