#include "platform/runtime/xfn.hpp"

#include "platform/foundation/exceptions.hpp"
#include "platform/foundation/format.hpp"
#include "platform/foundation/print.hpp"
#include "platform/runtime/interpreter.hpp"

namespace {

thread_local bool trapErrors = false;

}  // namespace

int xfnPrintf(char const* pattern, ...) {
  std::va_list arguments;
  va_start(arguments, pattern);
  int const count = utVprintf(pattern, arguments);
  va_end(arguments);
  return count;
}

void xfnErrMsgIdAndTxt(char const* id, char const* pattern, ...) {
  std::va_list arguments;
  va_start(arguments, pattern);
  std::string text = fl::vformat(pattern, arguments);
  va_end(arguments);
  throw fl::except::HostError(id, std::move(text));
}

int xfnCallVexor(int outputCount, qxArray* outputs[], int inputCount, qxArray const* const inputs[],
                 char const* name) {
  bool const trap = trapErrors;
  try {
    auto results = runtime::callFunction(name, outputCount, std::span(inputs, inputs + inputCount));
    for (int i = 0; i < outputCount; ++i) outputs[i] = matrix::to_vexor(std::move(results[i]));
    return 0;
  } catch (std::exception const&) {
    if (!trap) throw;
    return 1;
  }
}

void xfnSetTrapFlag(int flag) { trapErrors = flag != 0; }
