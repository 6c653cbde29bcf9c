/*
 * Follows the solver from a shared library into the process-wide factory, and the order of its
 * checks matters. The name must be unknown at first; opening the library enters it, and the entry
 * must outlast the handle, which closes at once. After that the test tries to register the name a
 * second time, reads the solver's description and solves a small problem through the general
 * interface.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "platform/daekernel/solver/factory.hpp"
#include "platform/foundation/shared_library.hpp"
#include "tests/daesolver/problems.hpp"
#include "tests/support/errors.hpp"

namespace test {
namespace {

using dae::kernel::solver::Parameters;
using dae::kernel::solver::Statistics;
using dae::kernel::solver::linearly_implicit::Factory;
using testing::ElementsAre;

// Bears the real solver's name, so registering it has to clash. The functions that return
// references throw, as there is no object to refer to.
struct Impostor : Solver {
  static constexpr char NAME[] = "DASKR";
  explicit Impostor(Equations const&) {}
  static dae::kernel::util::ObjectInfo const& staticInfo() { throw std::logic_error("not the real one"); }
  dae::kernel::util::ObjectInfo const& getInfo() const override { return staticInfo(); }
  boost::shared_ptr<Solver> clone() const override { return {}; }
  void restart() override {}
  void reset(InitialConditions const&) override {}
  void step(double) override {}
  void interpolate(double, Vector&, std::size_t) const override {}
  std::pair<double, double> timeRange() const override { return {}; }
  Vector const& state() const override { throw std::logic_error("not the real one"); }
  std::size_t numEquations() const override { return 0; }
};

// Keeps the order of the descriptors, so the comparisons below fix the order of the keys and not
// just their presence.
template <class Descriptors>
std::vector<std::string> keysOf(Descriptors const& descriptors) {
  std::vector<std::string> keys;
  keys.reserve(descriptors.size());
  for (auto const& descriptor : descriptors) keys.push_back(descriptor->getKey());
  return keys;
}

TEST(Loading, EntersTheSolverForGood) {
  // These checks need a process in which the library has not been loaded yet; a test that loaded
  // it earlier would make them fail.
  Factory const& factory = Factory::instance();
  EXPECT_FALSE(factory.contains("DASKR"));
  EXPECT_THROW(factory.create("DASKR", decay()), std::invalid_argument);
  { fl::SharedLibrary const closedAgain(fl::libraryFile("libdaesolver")); }

  // The handle is closed by now, so the clash also proves that the entry is still there.
  Message const clash = errorOf([] { Factory::Registration<Impostor>(); });
  EXPECT_EQ(clash.id, "Dae:Factory:NameAlreadyExists");
  EXPECT_THAT(clash.arguments, ElementsAre("DASKR"));

  auto const& info = factory.info("DASKR");
  EXPECT_THAT(keysOf(info.parameters()),
              ElementsAre(Parameters::relTolKey_s, Parameters::maxStepSizeKey_s, Parameters::maxOrderKey_s));
  EXPECT_THAT(keysOf(info.statistics()), ElementsAre(Statistics::jacobianEvals_s, Statistics::failedSteps_s));

  auto const solver = factory.create("DASKR", decay(4));
  // Compares addresses: the solver must hand out the very object the factory knows.
  EXPECT_EQ(&solver->getInfo(), &info);
  EXPECT_EQ(solver->numEquations(), 4U);
  solver->set({{Parameters::relTolKey_s, 1e-8}});
  solver->reset(decayStart(0, 4));
  // The four components are equal and independent; the last one is checked to show that the whole
  // vector is integrated.
  stepTo(*solver, 1);
  EXPECT_NEAR(solver->state()[3], std::exp(-1), 1e-6);
}

}  // namespace
}  // namespace test
