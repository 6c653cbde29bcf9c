// Each deliverable used once through the entry that its caller uses, all in one process. The components' own
// tests go into the details; here a small call with a known answer shows that the entry works beside all the
// others.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "arraywire/arraywire.VexorParams.pb.h"
#include "execplan/app/single_time_domain_application.hpp"
#include "gpukernels/build/colon.hpp"
#include "gpukernels/reductions/sum_product.hpp"
#include "json/parser.hpp"
#include "json/writer.hpp"
#include "media/audio/devices/interfaces.hpp"
#include "platform/arrays/property_object.hpp"
#include "platform/daekernel/solver/factory.hpp"
#include "platform/device/buffer.hpp"
#include "platform/engine/msgmanager/manager.hpp"
#include "platform/foundation/installation.hpp"
#include "platform/graphics/scenegraphics/registration.hpp"
#include "platform/graphics/scenegraphics/services.hpp"
#include "platform/media/video/reader/loader.hpp"
#include "platform/objects/objdict/application.hpp"
#include "platform/randstreams/randstream.hpp"
#include "platform/runtime/bundle.hpp"
#include "platform/runtime/interpreter.hpp"
#include "platform/runtime/module.hpp"
#include "plugin/dynamic_loader.hpp"
#include "plugin/script/configuration.hpp"
#include "plugin/script/containers.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/paths.hpp"

namespace {

using matrix::row;
using matrix::scalar;
using matrix::text;
using test::describe;

// Datetimes as the host keeps them: whole milliseconds in the real part, the rest in the imaginary part.
matrix::unique_array instants(std::initializer_list<double> highs, std::initializer_list<double> lows) {
  // The matrix is sized by highs alone, so lows must not be longer: the second copy would write
  // past the imaginary part.
  auto instants = matrix::adopt(qxCreateDoubleMatrix(1, highs.size(), qxCOMPLEX));
  std::ranges::copy(highs, matrix::real<double>(instants.get()).begin());
  std::ranges::copy(lows, matrix::imag<double>(instants.get()).begin());
  return instants;
}

// Reads the first element of the struct array and gives its class, size and values as text.
std::string field(qxArray const* record, char const* name) { return describe(qxGetField(record, 0, name)); }

// Registers a stream, hands its key to the bundle inside an object, and returns the StreamID that
// the object holds afterwards. The object is kept here by a shared pointer, so what the bundle
// writes into it can still be read once the bundle is gone.
double streamIdAfterRelease() {
  auto const key = knownRandstreams.insert(std::make_unique<randstream>());
  auto const object = std::make_shared<matrix::PropertyObject>("Stream");
  object->addProperty("StreamID", scalar(key));
  runtime::Bundle("streamdelext").call(0, {matrix::adopt(qxCreateObjectScalar(object))});
  return qxGetScalar(object->getProperty("StreamID").get());
}

// Gives each variable that the front end finds as "name = value; ", so "int limit = 300;" becomes
// "limit = double 1x1 [300]; ".
std::string variablesOf(char const* source) {
  auto const sources = matrix::adopt(qxCreateCellMatrix(1, 1));
  qxSetCell(sources.get(), 0, qxCreateString(source));
  auto const options = matrix::adopt(qxCreateStructMatrix(1, 1, 0, nullptr));
  // Two outputs are asked for because the variables are in the second.
  auto const outputs = runtime::Bundle("cfrontext").call(2, {sources, options, scalar(1.0)});
  qxArray const* const variables = qxGetField(outputs[1].get(), 0, "Variables");
  std::string found;
  for (qxSize i = 0; i < qxGetNumberOfElements(variables); ++i) {
    qxArray const* const variable = qxGetCell(variables, i);
    found += matrix::get_string(qxGetField(variable, 0, "Name")) + " = " + field(variable, "Value") + "; ";
  }
  return found;
}

// One Bundle object serves all the calls, as the manager lives inside the loaded bundle between
// them. The order matters: the question needs the manager set up, and destroying it releases the
// lock that would otherwise keep the bundle loaded.
std::string audioPluginForWriting(char const* file) {
  runtime::Bundle files("audiofileext");
  files.call(0, {text("initializePluginManager"), text(fl::platformDirectory() + "/audioplugins"),
                 text(fl::libraryFile("libaudioconverter")), text(fl::libraryFile("libaudiofilter"))});
  EXPECT_TRUE(files.isLocked());  // it keeps itself loaded while it holds the manager
  auto const answer = files({text("getPluginForWrite"), text(file)});
  files.call(0, {text("destroyPluginManager")});
  EXPECT_FALSE(files.isLocked());
  // Only the file name is compared, since the folder depends on where the platform is installed.
  return std::filesystem::path(matrix::get_string(answer.get())).filename();
}

// The temporary bundle lives until the whole expression is done, so it is still loaded while
// describe reads its result.
std::string answer(char const* bundle, runtime::Inputs const& inputs) {
  return describe(runtime::Bundle(bundle)(inputs));
}

TEST(Uses, EachBundleAnswersThroughXfnFunction) {
  auto const ages = row({4.0, 18.0, 35.0, 90.0});
  auto const groups = row({0.0, 18.0, 65.0, 120.0});
  // These are 300, 100.5 and 100.25 ms. The last two share their whole milliseconds, so only the
  // imaginary part can order them.
  auto const times = instants({300, 100, 100}, {0, 0.5, 0.25});
  auto const deadline = scalar(200.0);

  // A bin includes its lower edge: 4 is in the first, 18 lies on an edge and goes to the second
  // along with 35, and 90 is in the third. The histogram below counts the same bins as 1, 2 and 1.
  EXPECT_EQ(answer("discretizeext", {ages, groups}), "double 1x4 [1 2 2 3]");
  EXPECT_EQ(answer("histcountsext", {ages, groups}), "double 1x3 [1 2 1]");
  EXPECT_EQ(answer("fitsext", {text("get_constant_value"), text("TDOUBLE")}), "double 1x1 [82]");
  // Values come back as double whatever the C type, so the character 'a' shows as its code, 97.
  EXPECT_EQ(variablesOf("int limit = 300;\nchar tag = 'a';\n"),
            "limit = double 1x1 [300]; tag = double 1x1 [97]; ");
  EXPECT_EQ(audioPluginForWriting("take.flac"), "libaudiosndfile.so");
  // Both 100.5 and 100.25 have the real part 100; the smaller imaginary part wins.
  EXPECT_EQ(answer("dtminext", {times}), "complex double 1x1 [100,0.25i]");
  // The greatest has no fraction, and the answer is then a real array rather than a complex one.
  EXPECT_EQ(answer("dtmaxext", {times}), "double 1x1 [300]");
  // Against the deadline of 200, 300 is cut down to 200 while the other two stay. Their fractions
  // keep the whole result complex. The maximum below gives 300, 200 and 200, without fractions,
  // and so is real.
  EXPECT_EQ(answer("dtmin2ext", {times, deadline}), "complex double 1x3 [200,0i 100,0.5i 100,0.25i]");
  EXPECT_EQ(answer("dtmax2ext", {times, deadline}), "double 1x3 [300 200 200]");
  EXPECT_EQ(streamIdAfterRelease(), 0);
  // With false as the second argument a word is accepted, but a row of nothing but blanks is not.
  EXPECT_EQ(answer("charrowext", {text("Weight"), scalar(false)}), "logical 1x1 [1]");
  EXPECT_EQ(answer("charrowext", {text("   "), scalar(false)}), "logical 1x1 [0]");
}

// What each module has registered, used once.
void fixedPointRounds() {
  // Signed, 8 bits wide, 2 of them for the fraction, so the values are multiples of 0.25. -0.8 is
  // -3.2 quarters, which rounds to -3, or -0.75; rounding down would give -1.
  auto const quarters =
      runtime::call("fixed.BinaryScaling", {scalar(-0.8), scalar(1.0), scalar(8.0), scalar(2.0)});
  EXPECT_EQ(describe(runtime::call("double", {quarters})), "double 1x1 [-0.75]");
}

// A timer that was never started has no hits, and the count comes as an int64.
void aTimerCounts() {
  auto const timer = runtime::call("internal.cgir.Timer", {text("t")});
  EXPECT_EQ(describe(runtime::call("hits", {timer})), "int64 1x1 [0]");
}

void anIriIsKnown() {
  auto const answer =
      runtime::callFunction("vexor.io.datastore.internal.isIRI", 1, {text("file:///tmp/a.txt")});
  EXPECT_EQ(describe(answer[0]), "logical 1x1 [1]");
}

// Adding a class to this application, or taking one out, changes the count.
void theMetadataClassesAreRegistered() { EXPECT_EQ(UDApplication::named("Phylax").getClasses().size(), 7U); }

// Drawing itself needs a Qt application; what the module installs does not.
void theSceneClientAndFontsAreInstalled() {
  EXPECT_NE(GLServices::SceneGraphicsClient::get(), nullptr);
  EXPECT_NE(sg::GetFontFactory(), nullptr);
}

void theMainManagerRoutes() {
  EXPECT_TRUE(tsmsgmgr::message_manager::MessageManagerUC::getInstance(u"MainManager"));
}

TEST(Uses, EachModuleStartsServesAndEnds) {
  struct Case {
    char const* library;
    char const* suffix;
    std::uint64_t functions;  // in its table
    // Called while the module of the same case is started, since it uses what that module has
    // registered.
    void (*use)();
  };
  // Zero until the first module has given its time, which the others are then compared with.
  std::uint64_t buildTime = 0;
  for (auto const& [library, suffix, functions, use] : {
           Case{"libfixednumclass", "libfixednumclass", 0, fixedPointRounds},
           Case{"libirdebug", "irdebug", 0, aTimerCounts},
           Case{"libstorefs", "libstorefs", 0, anIriIsKnown},
           Case{"libsimrunmeta", "libsimrunmeta", 0, theMetadataClassesAreRegistered},
           Case{"libstudiodraw", "studiodraw", 1, theSceneClientAndFontsAreInstalled},
           Case{"libdiagrouting", "diagrouting", 0, theMainManagerRoutes},
       }) {
    SCOPED_TRACE(library);
    // Lives for one turn of the loop, so each module ends before the next one starts.
    runtime::Module const module(library, suffix);
    runtime::ModuleDescriptor const& table = module.descriptor();
    EXPECT_EQ(table.functionCount, functions);
    // A null entry follows the last function. Even a module with no functions needs a table that
    // holds this one entry.
    EXPECT_EQ(table.functions[functions], nullptr);
    EXPECT_LT(table.moduleValue, 1ULL << 32);
    EXPECT_GT(table.buildTime, 1'600'000'000U);
    if (buildTime == 0) buildTime = table.buildTime;
    EXPECT_EQ(table.buildTime, buildTime);  // all are of one build
    use();
  }
}

// A library that the host loads and enters by one factory.
template <class Entry>
Entry* entry(fl::SharedLibrary const& library, char const* name) {
  // Entry is a function type, so the result can be called directly. A missing name throws instead
  // of giving null, because the callers call the result at once. The pointer is good only while
  // the library stays loaded.
  auto* const found = library.find<Entry>(name);
  if (!found) throw std::runtime_error(std::string("no entry ") + name);
  return found;
}

TEST(Uses, ThePlugInsGiveTheirControllers) {
  using multimedia::reader::plugin::Plugin;
  // The first pair is written out to fix the type of the list; the plain braces after it could not
  // do so.
  for (auto const& [library, extension] :
       {std::pair{"libmjpegreader", "avi"}, {"libqtkitreader", "mov"}, {"libmj2reader", "mj2"}}) {
    EXPECT_EQ(Plugin(library).control().getSupportedFormats().at(0).extension, extension);
  }

  // Must stay loaded for as long as the device list is used, as the code behind it lives there.
  fl::SharedLibrary const audio(fl::libraryFile("libaudioio"));
  IAudioDeviceList* const devices = entry<IAudioDeviceList*()>(audio, "createIAudioDeviceList")();
  ASSERT_TRUE(devices);
  // The second call gives the same object and not a new one, so a single delete at the end is
  // enough.
  EXPECT_EQ(devices, entry<IAudioDeviceList*()>(audio, "createIAudioDeviceList")());  // one per process
  // A machine without sound devices gives 0 and still passes.
  EXPECT_GE(devices->getNumDevices(), 0);
  entry<void()>(audio, "deleteIAudioDeviceList")();
}

TEST(Uses, TheGpuRuntimeFillsAndSums) {
  // Compiled for CUDA, run here on the CPU device.
  auto const values = device::allocate<double>(5);
  auto const sum = device::allocate<double>(1);
  // Writes 0, 0.25, 0.5, 0.75 and 1, whose sum is 2.5. Each of them and each partial sum is exact
  // in binary, so the total can be compared without a tolerance.
  gpuruntime::Colon::Invoker<double>()(nullptr, 5, values.get(), 0, 0.25, 1);
  gpuruntime::SumAsDouble::Invoker<double>()(nullptr, sum.get(), values.get(), 5, 5, 1);
  double total = 0;
  ASSERT_EQ(cudaMemcpy(&total, sum.get(), sizeof total, cudaMemcpyDeviceToHost), cudaSuccess);
  EXPECT_EQ(total, 2.5);
}

TEST(Uses, JsonParsesAndAScriptHandsOutAPlugIn) {
  // The raw string ends in a comment, which plain JSON does not allow; the flag lets the parser
  // accept it. Neither the comment nor the blanks survive the writing.
  EXPECT_EQ(json::serialize(json::parse_text(R"({"a": [1, 2.5, "x"]} // note)", true)),
            R"({"a":[1,2.5,"x"]})");

  std::string const probes = test::fixturePath(plugin::map_library_name("probeplugins"));
  // The path goes into the JSON unescaped, so it must hold no quote or backslash.
  auto const script = plugin::script::parse_configuration(R"({"import": {"probes": ")" + probes + R"("},
    "export": {"greeting": {"container": "probes", "factory": "echo", "primary-config": {"n": 2}}}})",
                                                          "");
  auto const app = plugin::script::new_container(*script);
  // The echo factory hands back its primary-config as text, which shows that the configuration
  // reached the plug-in.
  EXPECT_EQ(*plugin::acquire<std::string>(*app, "greeting"), R"({"n":2})");
}

TEST(Uses, TheExecutionApplicationFindsTheBaseRate) {
  using namespace tsexec::execspec::app;
  std::unique_ptr<Application> const model(
      CreateSingleTimeDomainApplication(TimeAdvanceMode::FixedStep, TaskingMode::RMSMultiTasking));
  for (double const period : {0.3, 0.2})
    model->legacyRegisterRate(period, 0, nullptr, tsexec::execspec::task::kUnassignedPriority);
  // Comes after all the rates are registered, because the base rate is worked out from them
  // together: 0.3 and 0.2 are 3 and 2 steps of 0.1. The answer is neither of the periods, so it
  // cannot just be the smaller one.
  model->finalizeClockDomain(model->getDefaultClock(), 0, 0);
  EXPECT_DOUBLE_EQ(model->getDefaultClock()->resolution(), 0.1);
}

TEST(Uses, TheFactoryGivesADaskrSolverThatSteps) {
  using namespace dae::kernel::solver;
  using dae::kernel::util::Vector;
  // Loaded for its effect on the factory alone. It is declared before the solver, and so is
  // unloaded after the solver is destroyed.
  fl::SharedLibrary const library(fl::libraryFile("libdaesolver"));  // which registers "DASKR"

  // The equation y' = -y with y(0) = 1, whose solution at time 1 is exp(-1).
  linearly_implicit::Equations decay;
  decay.count = 1;
  decay.rhs = [](Vector& f, double, Vector const& y) { f[0] = -y[0]; };
  decay.absTol = [](Vector& tolerances, double, Vector const&) { tolerances = Vector(1, 1e-10); };
  auto const solver = linearly_implicit::Factory::instance().create("DASKR", decay);
  solver->set({{Parameters::relTolKey_s, 1e-8}});
  // Time, value and slope at the start. The slope has to agree with the right-hand side, which
  // gives -1 for the value 1.
  solver->reset({0, Vector(1, 1.0), Vector(1, -1.0)});
  while (solver->timeRange().second < 1) solver->step(2);
  Vector y;
  // The solver picks its own steps and may have gone past 1, so the value at 1 is taken from
  // within the range it has covered.
  solver->interpolate(1, y, 0);
  // Looser than the tolerances set above, since the errors of the single steps add up.
  EXPECT_NEAR(y[0], std::exp(-1.0), 1e-6);
}

TEST(Uses, AWireMessageComesBackAsItWasSent) {
  arraywire::Vexor_Params call;
  call.set_nargout(2);
  call.add_rhs()->set_type(arraywire::Vexor_Array::DOUBLE);
  arraywire::Vexor_Params received;
  ASSERT_TRUE(received.ParseFromString(call.SerializeAsString()));
  EXPECT_EQ(received.ShortDebugString(), call.ShortDebugString());
  // Two messages that were both empty would also print alike, so one field is checked by its
  // value.
  EXPECT_EQ(received.nargout(), 2);
}

}  // namespace
