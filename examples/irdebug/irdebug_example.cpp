// Switches debug services on as the interpreter would, then stands in for the code generator and times it.
// It asks for an output format that does not exist, to show how that is refused.

#include <iostream>

#include "platform/codegen/xform/service.hpp"
#include "platform/runtime/indexing.hpp"
#include "platform/runtime/interpreter.hpp"
#include "platform/runtime/module.hpp"

int main() {
  using namespace runtime;
  Module const irDebug("libirdebug", "irdebug");

  callFunction("internal.cgir.Debug.enable", 0, {});
  auto const debug = call("internal.cgir.Debug");
  callFunction("setUpForDiffs", 0, {debug});

  auto printer = getProperty(debug, "PrettyPrinter");
  std::cout << "Asking for the format pdf, which does not exist, to show the refusal:" << std::endl;
  setProperty(printer, "OutputFormat", matrix::text("pdf"));  // refused, with a line on the console
  std::cout << "output format: " << matrix::get_string(getProperty(printer, "OutputFormat").get()) << '\n';

  auto names = getProperty(debug, "NamePrinter");
  setProperty(names, "Enabled", matrix::scalar(true));

  auto const timer = call("internal.cgir.Timer", {matrix::text("transforms")});
  for (char const* const transform : {"FoldConstants", "InlineCalls", "RemoveDeadCode"}) {
    callFunction("start", 0, {timer});
    CG::DefaultServices::debugServices().announceTransform(transform);
    callFunction("stop", 0, {timer});
  }
  callFunction("disp", 0, {call("timers", {call("internal.cgir.Profiler")})});
}
