#include "platform/runtime/bundle.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/benchmark.hpp"
#include "tests/support/files.hpp"
#include "tests/support/process.hpp"

namespace {

// The best time of the compiler, which must have nothing to say about the file.
double timeClang(std::string const& file) {
  return bench::bestOf(15, [&] {
    test::ProgramResult const result = test::runProgram({"clang-14", "-fsyntax-only", "-xc", file});
    bench::require(result.status == 0 && result.err.empty(), "clang finds fault with " + file);
  });
}

}  // namespace

int main() {
  std::string const header = "/usr/include/fitsio.h";
  runtime::Bundle frontEnd("cfrontext");
  runtime::Outputs outputs;
  double const oursMs = bench::bestOf(15, [&] {
    outputs = frontEnd.call(2, {matrix::text(header), test::structure({}), matrix::scalar(2.0)});
  });
  bench::require(qxIsEmpty(outputs[0].get()), "the front end finds fault with " + header);
  bench::require(qxGetM(qxGetField(outputs[1].get(), 0, "Functions")) > 500, "functions are missing");

  std::string const name = "fitsio.h at level 2, loaded bundle, 1 thread";
  double const peerMs = timeClang(header);
  bench::report("cfront", {name, "clang -fsyntax-only, 1 thread", oursMs, peerMs, 0.5});

  // Much of the compiler's time goes into starting it, which a loaded bundle is spared.
  test::TempFolder const folder;
  double const startMs = timeClang(folder.write("empty.c", ""));
  bench::report("cfront", {name, "the same, less its time for an empty file", oursMs, peerMs - startMs});
}
