// The entry of cfrontext: [msgs, symbols] = tsfrontend_xfn(filenameOrText, options, verbosityLevel).

#include <algorithm>
#include <cmath>
#include <limits>

#include "extensions/cfront/ts_front_end.hpp"
#include "platform/arrays/matrix.hpp"
#include "platform/frontend/xfn_util.hpp"
#include "platform/runtime/xfn.hpp"

namespace {

void printHelp() {
  static constexpr char kHelp[] =
      "[msgs, symbols] = tsfrontend_xfn(filenameOrText, options, verbosityLevel)\n"
      "   filenameOrText:  filename (string) or text buffer (1x1 cell of string) to parse\n"
      "          options: structure describing frontend options \n"
      "   verbosityLevel: -1 (extract dependencies only)\n"
      "                    0 (all global symbol names only)\n"
      "                    1 (all global symbol description except builtin or system header)\n"
      "                    2 (all global symbol description including builtin and system header)\n"
      "                    3 (for testing only!!! all global symbol description including builtin and system "
      "header + extracted comments)\n"
      "             msgs: array of structures representing the frontend warning|remark|error messages\n"
      "          symbols: array of cells (verbosityLevel==0) or structure (verbosityLevel>0) describing the "
      "parsed symbols\n"
      "\n";
  xfnPrintf("%s", kHelp);
}

// The help goes out before the error is raised. Later lines of xfnFunction use what was tested
// here, so they rely on the error call not to return.
void require(bool condition, char const* id, char const* text) {
  if (condition) return;
  printHelp();
  xfnErrMsgIdAndTxt(id, "%s", text);
}

// The char array that the first argument is or holds; null if there is none.
qxArray const* sourceIn(qxArray const* argument) {
  // Text comes wrapped in a 1-by-1 cell, which is opened once: a cell within a cell gives null.
  // The element may itself be null, hence the test before its class is asked.
  if (qxIsCell(argument) && qxIsScalar(argument)) argument = qxGetCell(argument, 0);
  return argument && qxIsChar(argument) ? argument : nullptr;
}

// A cell or a struct can be 1-by-1 too, but has no value to take.
bool isLevel(qxArray const* argument) {
  return qxIsScalar(argument) && (qxIsNumeric(argument) || qxIsLogical(argument) || qxIsChar(argument));
}

std::int32_t toLevel(double value) {
  using Limits = std::numeric_limits<std::int32_t>;
  // clamp would hand NaN back, and casting NaN to an integer is undefined, so it becomes level 0
  // first. Other values are clamped and then truncated: 1e10 gives 2147483647, and 2.9 gives 2.
  if (std::isnan(value)) return 0;
  return static_cast<std::int32_t>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

}  // namespace

void xfnFunction(int outputCount, qxArray* outputs[], int inputCount, qxArray const* inputs[]) {
  // A bare call asks for help and is no error. With an output but no input, the next line raises
  // one.
  if (inputCount < 1 && outputCount < 1) return printHelp();
  require(inputCount >= 1, "tsfrontend_xfn:minrhs", "Not enough input arguments.\n");

  qxArray const* const source = sourceIn(inputs[0]);
  require(source, "tsfrontend_xfn:minrhs",
          "First argument must be a string (filename) or a 1 element cell of string (text).\n");

  // The count is tested first, so inputs[1] is not read when it was not passed; the options are
  // then made from null.
  require(inputCount < 2 || qxIsStruct(inputs[1]), "tsfrontend_xfn:optionArg",
          "Second argument must be a structure.\n");
  auto options =
      cgfe::frontend::FrontEndXfnUtil::qxArray2FrontEndOptions(inputCount < 2 ? nullptr : inputs[1]);

  require(inputCount < 3 || isLevel(inputs[2]), "tsfrontend_xfn:optionVerbosity",
          "Third argument must be a scalar (0, 1 or 2).\n");
  std::int32_t const level = inputCount < 3 ? 0 : toLevel(qxGetScalar(inputs[2]));

  require(outputCount <= 2, "tsfrontend_xfn:maxlhs", "Too many output arguments.\n");

  // The char test is on the argument, not on source, which is a char array either way: 'a.c' is a
  // file name, while {'a.c'} is text to parse.
  cfront::TsFrontEnd(std::move(options), qxIsChar(inputs[0]), matrix::get_string(source), level)
      .invoke(outputCount, outputs);
}
