// Lists the variables of a piece of C with their types and values, and what the front end thinks of it: its
// last line overflows on purpose, to draw a warning.

#include <iostream>

#include "platform/runtime/bundle.hpp"

namespace {

char const* const kSource = R"(#include <stdint.h>
enum Mode { Idle, Running = 4 };
enum Mode mode = Running;
static double gain = 3 / 2.0;
uint8_t limit = 300;
)";

// The index picks an element of a struct array. The default of 0 suits a record that stands alone.
std::string text(qxArray const* record, char const* field, qxSize index = 0) {
  return matrix::get_string(qxGetField(record, index, field));
}

double number(qxArray const* record, char const* field, qxSize index = 0) {
  return qxGetScalar(qxGetField(record, index, field));
}

}  // namespace

int main() {
  auto const source = matrix::adopt(qxCreateCellMatrix(1, 1));
  qxSetCell(source.get(), 0, qxCreateString(kSource));
  auto const options = matrix::adopt(qxCreateStructMatrix(1, 1, 0, nullptr));

  runtime::Bundle frontEnd("cfrontext");
  runtime::Outputs const outputs = frontEnd.call(2, {source, options, matrix::scalar(1.0)});

  // These pointers are borrowed from the outputs, which must outlive both loops.
  qxArray const* const types = qxGetField(outputs[1].get(), 0, "DataTypes");
  qxArray const* const variables = qxGetField(outputs[1].get(), 0, "Variables");
  for (qxSize i = 0; i < qxGetNumberOfElements(variables); ++i) {
    qxArray const* const variable = qxGetCell(variables, i);
    // DataTypeIdx counts from one and qxGetCell from zero, so index 1 means cell 0.
    qxArray const* const type = qxGetCell(types, static_cast<qxSize>(number(variable, "DataTypeIdx")) - 1);
    std::cout << text(variable, "Name") << " = " << number(variable, "Value") << " ("
              << text(variable, "Storage") << ", " << text(type, "Ctor") << ' ' << text(type, "Name")
              << ")\n";
  }

  // Messages form one struct array, indexed by element, unlike the variables, which are separate
  // records in cells.
  qxArray const* const messages = outputs[0].get();
  std::cout << "The front end's messages; 300 does not fit in a uint8_t, on purpose:\n";
  for (qxSize i = 0; i < qxGetNumberOfElements(messages); ++i) {
    std::cout << text(messages, "Kind", i) << " in line " << number(messages, "Line", i) << ": "
              << text(messages, "Text", i) << '\n';
  }
}
