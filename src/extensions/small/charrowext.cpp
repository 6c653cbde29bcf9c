// answer = charrowext(value [, allowEmpty]): whether the value is a row of characters that a table can take
// as a name or a text.

#include <algorithm>

#include "extensions/small/argument_counts.hpp"
#include "platform/arrays/matrix.hpp"
#include "platform/catalogs/vexormsgs/table.hpp"
#include "platform/runtime/xfn.hpp"

namespace {

// The space class of the C library's default locale, which has no member above 127. Spelled out, so that the
// answer does not change with the locale of the process.
bool isSpace(qxChar unit) { return unit == u' ' || (unit >= u'\t' && unit <= u'\r'); }

bool isCharRow(qxArray const* value, bool allowEmpty) {
  if (!qxIsChar(value) || qxGetNumberOfDimensions(value) != 2) return false;
  bool const isRow = qxGetM(value) == 1;
  if (allowEmpty) return isRow || qxIsEmpty(value);
  auto const text = matrix::real<qxChar>(value);
  return isRow && !std::all_of(text.begin(), text.end(), isSpace);
}

bool getAllowEmpty(qxArray const* argument) {
  if (!qxIsLogicalScalar(argument)) qxErrMsgId(Vexor::table::InvalidLogicalVal("AllowEmpty"));
  return qxIsLogicalScalarTrue(argument);
}

}  // namespace

void xfnFunction(int numOutputs, qxArray* outputs[], int numInputs, qxArray const* inputs[]) {
  arguments::checkInputCount(numInputs, 1, 2);
  arguments::checkOutputCount(numOutputs, 1);
  bool const allowEmpty = numInputs < 2 || getAllowEmpty(inputs[1]);
  outputs[0] = qxCreateLogicalScalar(isCharRow(inputs[0], allowEmpty));
}
