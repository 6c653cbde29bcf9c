// Indexing as the interpreter does it: through "subsref" and "subsasgn", so that a class with methods of
// those names has its say.
//
//   auto column = runtime::index(a, {runtime::colon(), matrix::scalar(2.0)});  // a(:, 2)
//   runtime::assign(a, {matrix::scalar(7.0)}, value);                          // a(7) = value
//   runtime::setProperty(cart, "Owner", matrix::text("Ada"));                  // cart.Owner = 'Ada'
//
// The built-in functions read any full numeric, logical, char or object array with parentheses and assign to
// all but the last. Subscripts count from 1 in column order and are whole numbers, logical masks or ':'. The
// last subscript runs over all remaining dimensions. An assignment repeats a scalar, grows the array with
// zeros, and deletes if the right side is a 0-by-0 double. It converts the right side to the array's class,
// unless the array is a 0-by-0 double. A dot reads or writes a property of one object.
// Their errors are "Vexor:index:" and one of badSubscript, outOfRange, sizeMismatch, ambiguousGrowth,
// badDeletion, noSuchProperty and unsupported.
//
// "subsasgn" may change its first input in place, so the caller replaces that input by the result, as
// assign() does. No other value changes with it, unless it holds the same object of a handle class.

#pragma once

#include <string_view>

#include "platform/runtime/call.hpp"

namespace runtime {

// The subscript ':'.
inline matrix::unique_array colon() { return matrix::text(":"); }

// The second input of "subsref" and "subsasgn": a struct with the fields "type" ("()", "{}" or ".") and
// "subs" (a cell array of subscripts, or a name). One with several elements is a chain, which can only be
// read.
VX_EXPORT matrix::unique_array parenIndex(Inputs const& subscripts);
VX_EXPORT matrix::unique_array braceIndex(Inputs const& subscripts);
VX_EXPORT matrix::unique_array dotIndex(std::string_view name);

VX_EXPORT matrix::unique_array index(Inputs::Borrowed array, Inputs const& subscripts);
VX_EXPORT void assign(matrix::unique_array& array, Inputs const& subscripts, Inputs::Borrowed value);

VX_EXPORT matrix::unique_array getProperty(Inputs::Borrowed object, std::string_view name);
VX_EXPORT void setProperty(matrix::unique_array& object, std::string_view name, Inputs::Borrowed value);

}  // namespace runtime
