// Scales samples in 12-bit fixed point, one of them grown in and saturated, and narrows that one to 6 bits.

#include "platform/runtime/indexing.hpp"
#include "platform/runtime/interpreter.hpp"
#include "platform/runtime/module.hpp"

int main() {
  using matrix::scalar;
  using runtime::call;
  runtime::Module const fixedPoint("libfixednumclass", "libfixednumclass");

  auto samples =
      call("fixed.BinaryScaling", {matrix::row({0.1, -1.7, 3.14}), scalar(true), scalar(12), scalar(8)});
  runtime::assign(samples, {scalar(4)}, scalar(100.0));  // grows, and saturates
  auto const scaled = call("times", {samples, scalar(0.75)});
  runtime::callFunction("disp", 0, {scaled});

  // A cast converts one element at a time.
  auto const narrow = call("fixed.Cast", {scalar(true), scalar(6), scalar(2), matrix::text("convergent")});
  runtime::callFunction("disp", 0, {runtime::index(narrow, {runtime::index(scaled, {scalar(4)})})});
}
