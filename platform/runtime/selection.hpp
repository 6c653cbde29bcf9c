// Which elements a list of subscripts names. It knows shapes only, not data. Only libxfn includes this.

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/arrays/array.hpp"

namespace runtime {

using Shape = std::vector<qxSize>;

[[noreturn]] void raiseIndexError(char const* key, std::string text);

// Positions, counted from 0: either a run or a list. A run takes no memory, since an empty array may have
// dimensions of any length.
struct Subscript {
  // A colon over that extent.
  static Subscript all(qxSize extent) { return {true, extent, {}, {extent, 1}}; }

  qxSize size() const { return run + listed.size(); }
  qxSize operator[](qxSize k) const { return run > 0 ? k : listed[k]; }

  bool isColon = false;
  qxSize run = 0;  // 0 to run - 1; a colon gets its length when it meets an array
  std::vector<qxSize> listed;
  Shape shape;  // of the numbers as they were given
};

// Reads a cell array of subscripts. None at all counts as one colon for each dimension of `array`.
std::vector<Subscript> parseSubscripts(qxArray const* cell, Shape const& array);

// All combinations of the subscripts' positions, in an array that is viewed with one extent for each.
struct Selection {
  // Calls visit(k, position) for the k-th combination in column order.
  void forEach(std::function<void(qxSize, qxSize)> const& visit) const;

  std::vector<Subscript> subscripts;
  Shape extents;
};

// The elements that make up a new array of that shape.
struct Extraction {
  Selection source;
  Shape shape;
};

Extraction planReading(Shape const& array, std::vector<Subscript> subscripts);
// What is left after a deletion.
Extraction planDeletion(Shape const& array, std::vector<Subscript> subscripts);

// The shape after an assignment, and where in it the old elements and the assigned ones go.
struct Assignment {
  Shape shape;
  Selection oldElements;
  Selection targets;
};

Assignment planAssignment(Shape const& array, std::vector<Subscript> subscripts, Shape const& value);

}  // namespace runtime
