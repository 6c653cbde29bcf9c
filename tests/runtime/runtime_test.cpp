/*
 * Loads a probe bundle and a probe module and checks what the runtime does around them: passing
 * errors and outputs, counting locks, running exit handlers, nesting calls and unmapping. The
 * probe bundle acts on the text in its first input, so a test scripts it by the names it sends.
 * Its call counter is a static inside the bundle, which makes a count of 1 the sign of a fresh
 * mapping. That state belongs to the process, so each test has to leave the probe unlocked and
 * unloaded for the next one.
 */
#include <gmock/gmock.h>

#include "catalogs/parallelmsgs/device.hpp"
#include "foundation/errors/exception.hpp"
#include "platform/runtime/bundle.hpp"
#include "platform/runtime/interpreter.hpp"
#include "platform/runtime/module.hpp"
#include "platform/runtime/xfn.hpp"
#include "tests/arrays/labelled_object.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/console.hpp"
#include "tests/support/errors.hpp"
#include "tests/support/paths.hpp"

namespace {

using matrix::scalar;
using matrix::text;
using runtime::Bundle;
using test::sameArray;
using testing::ElementsAre;

std::string const kProbe = test::fixturePath("probeext.so");

// The probe increments before it answers, so the first call after a mapping gives 1.
double count(Bundle& probe) { return qxGetScalar(probe({text("count")}).get()); }

TEST(Bundle, AnErrorArrivesAsEveryBaseAndLeavesNoTemporaries) {
  // The probe duplicates the input twice before it raises, once into nothing and once into an
  // output. Two references are expected at the end, `object` and the one inside `input`; a
  // duplicate that survived any of the three failures would hold a further one.
  Bundle probe(kProbe);
  auto const object = std::make_shared<test::LabelledObject>();
  auto const input = matrix::adopt(qxCreateObjectScalar(object));
  auto const fail = [&] { probe({text("fail"), input}); };
  EXPECT_THROW(fail(), fl::except::Exception<parallel::gpu::device::UnknownCUDAError>);
  EXPECT_THROW(fail(), fl::except::IUserException);
  EXPECT_THROW(fail(), std::exception);
  EXPECT_EQ(object.use_count(), 2);

  auto const error = test::errorOf([&] { probe({text("dance")}); });
  EXPECT_EQ(error.id, "probe:unknown");
  EXPECT_EQ(error.text, "No action dance.");
}

TEST(Bundle, Outputs) {
  Bundle probe(kProbe);
  // With no output requested there is still a slot for one, which the probe may fill ("count") or
  // leave null ("unlock"). Once two are requested, filling only the first is an error.
  EXPECT_TRUE(sameArray(probe.call(0, {text("count")}).at(0), scalar(1.0)));
  EXPECT_EQ(probe.call(0, {text("unlock")}).at(0), nullptr);
  EXPECT_ERROR_ID(probe.call(2, {text("count")}), "Vexor:unassignedOutputs");

  auto const input = matrix::row({1.0, 2.0});
  // "echo" puts the input pointer itself into both outputs. The caller must still get separate
  // arrays of equal value, or the same array would have several owners.
  for (auto const& output : probe.call(2, {text("echo"), input})) {
    EXPECT_NE(output, input);
    EXPECT_TRUE(sameArray(output, input));
  }
}

TEST(Bundle, IsUnmappedAfterItsLastHolderAndLock) {
  test::ConsoleCapture console;
  Bundle probe(kProbe);
  // The second handler replaces the first, so unloading later prints and raises nothing. Locks are
  // counted: two locks and one unlock leave one, which is why the unload below is refused.
  for (char const* action : {"failAtExit", "printAtExit", "lock", "lock", "unlock"})
    probe.call(0, {text(action)});
  EXPECT_FALSE(probe.unload());
  {
    Bundle second(kProbe);
    // Removes the last lock through another holder of the same mapping. Both holders then share
    // one counter, 1 here and 2 through `probe`, and no exit handler has run yet.
    second.call(0, {text("unlock")});
    EXPECT_EQ(count(second), 1);
  }
  EXPECT_EQ(count(probe), 2);
  EXPECT_EQ(console.takeOutput(), "");

  EXPECT_TRUE(probe.unload());
  EXPECT_EQ(console.takeOutput(), "2 calls\n");
  EXPECT_FALSE(test::isLoaded(kProbe));
  // Calling an unloaded bundle maps it again, with its statics starting over.
  EXPECT_EQ(count(probe), 1);
}

TEST(Bundle, AnErrorOfTheExitHandlerOutlivesIt) {
  test::WarningCapture const capture;
  Bundle probe(kProbe);
  probe.call(0, {text("failAtExit")});
  // The handler first warns and then raises from code that is unmapped by the time the error is
  // examined, so identifier and arguments must not point into the bundle.
  auto const error = test::errorOf([&] { probe.unload(); });
  EXPECT_FALSE(test::isLoaded(kProbe));
  EXPECT_EQ(error.id, "parallel:gpu:device:UnknownCUDAError");
  EXPECT_THAT(error.arguments, ElementsAre("at exit"));
  EXPECT_THAT(capture.ids(), ElementsAre("parallel:gpu:array:InvalidValue"));
}

TEST(BundleDeathTest, StaysMappedWhileItsErrorUnwindsPastIt) {
  auto const failAndExit = [] {
    // The temporary bundle is destroyed while the error passes it, yet the error's class comes
    // from the bundle's code. Unmapping at that moment would break the catch in errorOf.
    auto const error = test::errorOf([] { Bundle{kProbe}({text("fail"), scalar(1.0)}); });
    // _Exit ends the child process at once, without destructors or exit handlers, so that the exit
    // code depends on reading the error alone.
    std::_Exit(error.arguments.at(0) == "in the bundle" ? 0 : 1);
  };
  EXPECT_EXIT(failAndExit(), testing::ExitedWithCode(0), "");
}

TEST(BundleDeathTest, StaysMappedWhenItIsUnloadedByTheHandlerOfItsError) {
  auto const failAndExit = [] {
    Bundle probe(kProbe);
    try {
      probe({text("fail"), scalar(1.0)});
    } catch (fl::except::IUserException const& error) {
      // The error is still being handled here, and the GetID call after the unload needs whatever
      // code the error brought with it.
      probe.unload();
      std::_Exit(error.GetID() == "parallel:gpu:device:UnknownCUDAError" ? 0 : 1);
    }
  };
  EXPECT_EXIT(failAndExit(), testing::ExitedWithCode(0), "");
}

TEST(Bundle, LoadFailures) {
  EXPECT_ERROR_ID(Bundle("nosuchext"), "Vexor:library:loadFailed");
  // This library can be loaded but lacks the entry point of a bundle, a different error from a
  // file that is not found.
  EXPECT_ERROR_ID(Bundle("libqx"), "Vexor:bundle:noEntry");
  EXPECT_ERROR_ID(xfnLock(), "Vexor:bundle:notRunning");
}

TEST(Interpreter, CallsNestAndErrorsPropagateUnlessTrapped) {
  // The string is neither returned nor freed, so the caller has to clean up after the function.
  // "forward" drops its own two inputs, hence `twice` sees just 21 and gives 42.
  runtime::ScopedFunction const twice("twice", [](int, qxArray* outputs[], int, qxArray const* inputs[]) {
    qxCreateString("left behind");
    outputs[0] = qxCreateDoubleScalar(2 * qxGetScalar(inputs[0]));
  });
  Bundle probe(kProbe);
  EXPECT_TRUE(sameArray(probe({text("forward"), text("twice"), scalar(21.0)}), scalar(42.0)));
  EXPECT_ERROR_ID(probe({text("forward"), text("thrice")}), "Vexor:undefinedFunction");

  // With the flag set, the failing call returns 1 instead of raising. It is set back to 0 to keep
  // later calls from being trapped.
  xfnSetTrapFlag(1);
  EXPECT_EQ(xfnCallVexor(0, nullptr, 0, nullptr, "thrice"), 1);
  xfnSetTrapFlag(0);
}

TEST(Module, RunsItsEntriesAndDescribesItself) {
  test::ConsoleCapture console;
  std::string const file = test::fixturePath("libprobemodule.so");
  // The second argument completes the entry names: the library exports VXInitialize_probe, so
  // "probe" is found and the file's own name is not.
  EXPECT_ERROR_ID(runtime::Module(file, "libprobemodule"), "Vexor:module:noEntry");
  {
    runtime::Module const module(file, "probe");
    auto const& descriptor = module.descriptor();
    ASSERT_EQ(descriptor.functionCount, 1U);
    descriptor.functions[0]();
    // The function list ends with a null pointer in addition to having a count.
    EXPECT_EQ(descriptor.functions[1], nullptr);
    EXPECT_EQ(descriptor.moduleValue >> 32, 0U);
    EXPECT_GT(descriptor.buildTime, 0U);
  }
  EXPECT_EQ(console.takeOutput(), "initialize function terminate");
}

TEST(Module, AnErrorWhileItTerminatesIsPrinted) {
  test::ConsoleCapture console;
  // The temporary module lives until the end of the statement, so the flag is set before
  // VXTerminate_probe runs and raises. That happens in a destructor, from which nothing can be
  // thrown, so the message has to go to the error output.
  runtime::Module(test::fixturePath("libprobemodule.so"), "probe").library().find<void()>("probeFailOnce")();
  EXPECT_THAT(console.takeErrors(), testing::EndsWith("libprobemodule.so: Still busy.\n"));
}

}  // namespace
