#include "platform/runtime/embedder.hpp"

#include <atomic>
#include <mutex>
#include <utility>

#include "platform/arrays/errors.hpp"
#include "platform/arrays/matrix.hpp"

namespace runtime {
namespace {

std::atomic<bool> javaAvailable = false;

struct EvaluatorSlot {
  std::mutex mutex;
  Evaluator evaluator;
};

// Never destroyed: the evaluator's code may be gone by the time the process ends.
EvaluatorSlot& slot() {
  static auto* const instance = new EvaluatorSlot;
  return *instance;
}

Evaluator currentEvaluator() {
  std::lock_guard const lock(slot().mutex);
  return slot().evaluator;
}

}  // namespace

void setJavaAvailable(bool available) { javaAvailable = available; }

void setEvaluator(Evaluator evaluator) {
  std::lock_guard const lock(slot().mutex);
  std::swap(slot().evaluator, evaluator);
}

void builtinUsejava(int, qxArray* outputs[], int inputCount, qxArray const*[]) {
  if (inputCount < 1) qxErrMsg(qxERR_TOO_FEW_INPUTS);
  outputs[0] = qxCreateLogicalScalar(javaAvailable);
}

void builtinEval(int, qxArray*[], int inputCount, qxArray const* inputs[]) {
  if (inputCount < 1) qxErrMsg(qxERR_TOO_FEW_INPUTS);
  Evaluator const evaluator = currentEvaluator();
  if (!evaluator) throw fl::except::HostError("Vexor:eval:noEvaluator", "This program cannot evaluate text.");
  evaluator(matrix::get_string(inputs[0]));
}

}  // namespace runtime
