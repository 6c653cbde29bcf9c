// The second input of "subsref" and "subsasgn", and the built-in indexing that a class falls back on.

#pragma once

#include "fixednum/common.hpp"

namespace fixednum {

// The first level of an index. A malformed one has no kind, and so is left for the interpreter to refuse.
struct IndexLevel {
  explicit IndexLevel(qxArray const* index) {
    if (!qxIsStruct(index) || qxIsEmpty(index)) return;
    qxArray const* const type = qxGetField(index, 0, "type");
    subs = qxGetField(index, 0, "subs");
    if (subs && qxIsCharVector(type) && !qxIsEmpty(type)) kind = matrix::real<qxChar>(type).front();
  }

  qxChar kind = 0;  // '(', '{' or '.'
  qxArray const* subs = nullptr;
};

// Reads a property with the rights of the running method's class.
inline qxArray* builtinSubsref(COSValue object, COSValue index) {
  ClassContextTracker const insideClass(0, false, Vdispatcher::pDMain);
  return matrix::to_vexor(
      callInterpreter("builtin", {matrix::text("subsref").get(), object.array(), index.array()}));
}

// Writes one likewise, into the object itself.
inline void builtinSubsasgn(COSValue object, COSValue index, COSValue value) {
  ClassContextTracker const insideClass(0, false, Vdispatcher::pDMain);
  matrix::unique_array const name = matrix::text("subsasgn");
  qxArray const* const inputs[] = {name.get(), object.array(), index.array(), value.array()};
  callInterpreter("builtin", {}, inputs);
}

}  // namespace fixednum
