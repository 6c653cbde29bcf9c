#include "platform/runtime/indexing.hpp"

#include "platform/runtime/interpreter.hpp"

namespace runtime {
namespace {

using matrix::unique_array;

unique_array indexStruct(char const* type, unique_array subs) {
  char const* const fields[] = {"type", "subs"};
  unique_array level = matrix::adopt(qxCreateStructMatrix(1, 1, 2, fields));
  qxSetField(level.get(), 0, "type", qxCreateString(type));
  qxSetField(level.get(), 0, "subs", subs.release());
  return level;
}

unique_array cellOf(Inputs const& subscripts) {
  auto const arrays = subscripts.arrays();
  unique_array cell = matrix::adopt(qxCreateCellMatrix(1, arrays.size()));
  for (qxSize i = 0; i < arrays.size(); ++i) qxSetCell(cell.get(), i, qxDuplicateArray(arrays[i]));
  return cell;
}

}  // namespace

unique_array parenIndex(Inputs const& subscripts) { return indexStruct("()", cellOf(subscripts)); }

unique_array braceIndex(Inputs const& subscripts) { return indexStruct("{}", cellOf(subscripts)); }

unique_array dotIndex(std::string_view name) { return indexStruct(".", matrix::text(name)); }

unique_array index(Inputs::Borrowed array, Inputs const& subscripts) {
  return call("subsref", {array, parenIndex(subscripts)});
}

void assign(unique_array& array, Inputs const& subscripts, Inputs::Borrowed value) {
  array = call("subsasgn", {array, parenIndex(subscripts), value});
}

unique_array getProperty(Inputs::Borrowed object, std::string_view name) {
  return call("subsref", {object, dotIndex(name)});
}

void setProperty(unique_array& object, std::string_view name, Inputs::Borrowed value) {
  object = call("subsasgn", {object, dotIndex(name), value});
}

}  // namespace runtime
