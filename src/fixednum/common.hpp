// The names and small steps that the whole module shares.

#pragma once

#include <initializer_list>

#include "catalogs/fixedmsgs/fi.hpp"
#include "fixednum/number_utils.hpp"
#include "platform/engine/report.hpp"
#include "platform/objects/vcos.hpp"
#include "platform/runtime/xfn.hpp"

namespace fixednum {

using FXPCORE::Cast;
using FXPCORE::Number;
using tssv::throwError;
using vcos::COSValue;
using vcos::MemberAccess;
using Utils = VCOSNumberUtils;

inline constexpr char const* kAbstractClass = "embedded.fi2";
inline constexpr char const* kNumberClass = "fixed.BinaryScaling";
inline constexpr char const* kCastClass = "fixed.Cast";

inline Number& numberOf(COSValue value) { return *Utils::getNumberFromCOSValue(value); }

// A new object that holds the number.
inline qxArray* wrap(Number number) {
  return Utils::createQxArrayCOSValueFromNumber(new Number(std::move(number)));
}

// Calls an interpreter function, and lets its errors pass.
inline void callInterpreter(char const* name, std::span<qxArray*> outputs,
                            std::span<qxArray const* const> inputs) {
  xfnSetTrapFlag(0);
  xfnCallVexor(static_cast<int>(outputs.size()), outputs.data(), static_cast<int>(inputs.size()),
               inputs.data(), name);
}

// The same with one output.
inline matrix::unique_array callInterpreter(char const* name, std::initializer_list<qxArray const*> inputs) {
  qxArray* result = nullptr;
  callInterpreter(name, {&result, 1}, inputs);
  return matrix::adopt(result);
}

}  // namespace fixednum
