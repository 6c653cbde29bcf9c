// What only the program that embeds the host can supply, and the two interpreter functions that ask for it.
// Any thread may use these.

#pragma once

#include <functional>
#include <string>

#include "platform/arrays/array.hpp"

namespace runtime {

// What "usejava" answers, whichever feature it is asked about. It is false at first.
VX_EXPORT void setJavaAvailable(bool available);

// "eval" hands its text to the evaluator. There is none at first, and without one "eval" is the error
// "Vexor:eval:noEvaluator".
using Evaluator = std::function<void(std::string const& text)>;
VX_EXPORT void setEvaluator(Evaluator evaluator);

// The entries of the interpreter's table.
void builtinUsejava(int outputCount, qxArray* outputs[], int inputCount, qxArray const* inputs[]);
void builtinEval(int outputCount, qxArray* outputs[], int inputCount, qxArray const* inputs[]);

}  // namespace runtime
