// Who frees what: frames, scopes, copies and qxCalloc memory.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/arrays/representation.hpp"
#include "platform/foundation/exceptions.hpp"
#include "platform/foundation/memory.hpp"

namespace matrix {
namespace {

thread_local CallFrame* innermostFrame = nullptr;

template <class T>
std::shared_ptr<T> cloned(std::shared_ptr<T> const& original) {
  return original ? std::make_shared<T>(*original) : nullptr;
}

std::shared_ptr<Children> duplicated(Children const& original) {
  auto copy = std::make_shared<Children>(original.elements, 0);
  copy->slots.resize(original.slots.size());
  copy->fieldNames = original.fieldNames;
  for (qxSize i = 0; i < original.slots.size(); ++i) copy->store(i, qxDuplicateArray(original.slots[i]));
  return copy;
}

}  // namespace

CallFrame::CallFrame() : outer_(innermostFrame) { innermostFrame = this; }

CallFrame::~CallFrame() {
  while (newestArray_) qxDestroyArray(newestArray_);
  for (void* const block : blocks_) std::free(block);
  innermostFrame = outer_;
}

void CallFrame::takeOutputs(std::span<qxArray* const> outputs, std::span<qxArray const* const> inputs,
                            std::span<unique_array> taken) {
  for (auto slot = outputs.begin(); slot != outputs.end(); ++slot) {
    qxArray* const array = *slot;
    bool const borrowed = array && (array->container || array->scope == qxArray::kPersistentScope ||
                                    std::find(inputs.begin(), inputs.end(), array) != inputs.end() ||
                                    std::find(outputs.begin(), slot, array) != slot);
    taken[slot - outputs.begin()] = adopt(borrowed ? qxDuplicateArray(array) : array);
  }
}

qxArray* Temporaries::add(qxArray* array) {
  if (!innermostFrame) return array;
  array->frame = innermostFrame;
  array->olderInFrame = std::exchange(innermostFrame->newestArray_, array);
  if (array->olderInFrame) array->olderInFrame->newerInFrame = array;
  return array;
}

void Temporaries::remove(qxArray* array) {
  if (!array->frame) return;
  if (array->olderInFrame) array->olderInFrame->newerInFrame = array->newerInFrame;
  (array->newerInFrame ? array->newerInFrame->olderInFrame : array->frame->newestArray_) =
      array->olderInFrame;
  array->frame = nullptr;
  array->olderInFrame = array->newerInFrame = nullptr;
}

void Temporaries::add(void* block) {
  if (innermostFrame) innermostFrame->blocks_.insert(block);
}

void Temporaries::remove(void* block) {
  CallFrame* frame = innermostFrame;
  while (frame && frame->blocks_.erase(block) == 0) frame = frame->outer_;
}

qxArray* publish(Contents contents) { return Temporaries::add(new qxArray(std::move(contents))); }

unique_array adopt(qxArray* array) {
  if (array) Temporaries::remove(array);
  return unique_array(array);
}

qxArray* to_vexor(unique_array array) {
  if (!array) return nullptr;
  Temporaries::remove(array.get());
  array->scope = qxArray::kTemporaryScope;
  return Temporaries::add(array.release());
}

}  // namespace matrix

using namespace matrix;

qxArray* qxDuplicateArray(qxArray const* array) {
  if (!array) return nullptr;
  Contents copy = *array;
  copy.sparse = cloned(array->sparse);
  copy.objects = cloned(array->objects);
  if (array->children) copy.children = duplicated(*array->children);
  if (array->real) {
    allocateData(copy, array->imag ? qxCOMPLEX : qxREAL, Fill::kNone);
    qxSize const bytes = qxGetStoredCount(array) * qxGetElementSize(array);
    std::memcpy(copy.real.get(), array->real.get(), bytes);
    if (array->imag) std::memcpy(copy.imag.get(), array->imag.get(), bytes);
  }
  return publish(std::move(copy));
}

qxArray* qxCreateSharedDataCopy(qxArray const* array) { return publish(*array); }

void qxDestroyArray(qxArray* array) {
  if (!array) return;
  if (array->container) {
    auto& slots = array->container->slots;
    *std::find(slots.begin(), slots.end(), array) = nullptr;
  }
  Temporaries::remove(array);
  delete array;
}

void qxSetArrayScope(qxArray* array, int scope) {
  array->scope = scope;
  if (scope == qxArray::kPersistentScope) Temporaries::remove(array);
}

int qxGetArrayScope(qxArray const* array) { return array->scope; }

void* qxCalloc(qxSize count, qxSize size) {
  std::unique_ptr<void, utDeleter> block(std::calloc(std::max<qxSize>(checkedProduct(count, size), 1), 1));
  if (!block) throw fl::except::bad_alloc();
  Temporaries::add(block.get());
  return block.release();
}

void qxFree(void* block) {
  Temporaries::remove(block);
  std::free(block);
}
