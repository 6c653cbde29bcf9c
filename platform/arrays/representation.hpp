// How an array is held. Only libqx includes this.

#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/arrays/call_frame.hpp"
#include "platform/arrays/objects.hpp"

namespace matrix {

struct SparsePattern {
  std::vector<qxSize> rows;
  std::vector<qxSize> columnStarts;
};

// The elements of a cell array, or the fields of a struct: all of its first element, then of the next.
struct Children {
  Children(qxSize elementCount, qxSize slotsPerElement);
  ~Children();
  Children(Children const&) = delete;
  Children& operator=(Children const&) = delete;

  void store(qxSize slot, qxArray* value);

  qxSize const elements;  // more than an array shows, if it was shrunk
  std::vector<qxArray*> slots;
  std::vector<std::string> fieldNames;
};

// Copying it gives a shared-data copy.
struct Contents {
  qxClassID classId = qxUNKNOWN_CLASS;
  std::vector<qxSize> dims;
  qxSize count = 0;       // the product of dims
  std::string className;  // of records and objects
  std::shared_ptr<void> real;
  std::shared_ptr<void> imag;
  std::shared_ptr<SparsePattern> sparse;
  std::shared_ptr<Children> children;
  std::shared_ptr<std::vector<ObjectHandle>> objects;
  bool heterogeneous = false;
};

// The lists of what belongs to the frames.
struct Temporaries {
  // Gives the array or block to the thread's innermost frame, if there is one.
  static qxArray* add(qxArray* array);
  static void add(void* block);
  static void remove(qxArray* array);
  static void remove(void* block);
};

// Contents of that class and shape, with no data yet.
Contents shaped(qxClassID id, std::span<qxSize const> dims);
// A new temporary.
qxArray* publish(Contents contents);

enum class Fill { kZeros, kNone };

// Gives the contents a real block, and perhaps an imaginary one, for as many values as they store.
void allocateData(Contents& contents, qxComplexity complexity, Fill fill);

qxSize checkedProduct(qxSize a, qxSize b);
// The count, if a std::vector can hold that many elements of that size.
qxSize checkedVectorSize(qxSize count, qxSize elementSize);
void checkIndex(qxSize index, qxSize count);
[[noreturn]] void raise(char const* key, std::string text);

}  // namespace matrix

struct qxArray : matrix::Contents {
  static constexpr int kPersistentScope = 0;
  static constexpr int kTemporaryScope = 1;

  explicit qxArray(Contents contents) : Contents(std::move(contents)) {}

  int scope = kTemporaryScope;

  // Who frees it: a container, a frame, or else whoever holds the pointer.
  matrix::Children* container = nullptr;
  matrix::CallFrame* frame = nullptr;
  qxArray* olderInFrame = nullptr;
  qxArray* newerInFrame = nullptr;
};
