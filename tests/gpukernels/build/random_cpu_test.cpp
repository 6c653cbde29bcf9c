/*
 * Checks the MRG32k3a generator against exact integer arithmetic in Python and against itself on a
 * differently configured CPU device. It also counts launches and makes a copy fail, to tie the
 * launch to the copying of the state. The device limits and the failure are set through scoped
 * objects, so a value needed from the default device is drawn before them.
 */
#include "gpukernels/build/random_mrg32k3a.hpp"
#include "tests/gpukernels/build/random_reference.hpp"

namespace gpuruntime {
namespace {

using device::cpu::Call;
using gpucommon::rand::MRG32K3AGenerator;

test::RandomState const state{1, 2, 3, 4, 5, 6};

// No array in a test is long enough to reach the upper levels of the tables.
TEST(Mrg32k3a, SkipsAnyDistance) {
  test::Python py;
  py.run(R"(
    def skipped(row, modulus, state, samples):
        power, state, steps = np.array([[0, 1, 0], [0, 0, 1], row], object), np.array(state, object), 2 * samples
        while steps:
            if steps % 2: state = power.dot(state) % modulus
            power, steps = power.dot(power) % modulus, steps // 2
        return state.tolist()
  )");
  for (size_t digit = 0; digit < 8; ++digit) {
    // The factor is fifteen octal ones, so the product repeats one octal digit in all fifteen
    // places: digit 3 gives 0333333333333333. Digit 0 skips nothing.
    size_t const samples = digit * 0111'111'111'111'111;
    py.run("samples = " + std::to_string(samples));
    auto const [x, y] = gpucommon::rand::MRG32K3A::advance({{{1, 2, 3}}, {{4, 5, 6}}}, samples);
    // The Python side advances 2 * samples steps, because one sample consumes two steps of the
    // recurrence.
    EXPECT_EQ(std::vector(x.at, x.at + 3),
              py.get<unsigned>("skipped([-810728, 1403580, 0], 4294967087, [1, 2, 3], samples)"));
    EXPECT_EQ(std::vector(y.at, y.at + 3),
              py.get<unsigned>("skipped([-1370589, 0, 527612], 4294944443, [4, 5, 6], samples)"));
  }
}

TEST(Mrg32k3a, GivesTheSameValuesOnAnyDevice) {
  auto const expected = test::draw<Rand<MRG32K3AGenerator>>(state, 20000);
  device::cpu::Limits limits;
  limits.properties.multiProcessorCount = 1;
  limits.properties.major = 2;
  device::cpu::ScopedDevice const old(limits);
  EXPECT_TRUE(test::allIdentical(test::draw<Rand<MRG32K3AGenerator>>(state, 20000), expected));
  EXPECT_EQ(device::cpu::lastGeometry().grid.x, 6u);
}

TEST(Random, LaunchesExactlyWhenTheStateWasCopied) {
  size_t const launches = callCount(Call::Launch);
  // Even a request for no values launches once.
  test::draw<Rand<MRG32K3AGenerator>>(state, 0);
  EXPECT_EQ(callCount(Call::Launch), launches + 1);

  test::RandomState words = state;
  device::cpu::ScopedFailure const failure(Call::Copy);
  // The output pointer may be null here because the failed copy prevents the launch that would
  // write to it.
  Rand<MRG32K3AGenerator>::Invoker<double>()(nullptr, nullptr, words.data(), 8);
  EXPECT_EQ(callCount(Call::Launch), launches + 1);
  EXPECT_EQ(cudaGetLastError(), cudaErrorUnknown);
}

}  // namespace
}  // namespace gpuruntime
