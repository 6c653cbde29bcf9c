/*
 * Runs the accumulation kernel on sorted one-based keys and compares its output with NumPy or with
 * values worked out by hand. Input is reduced in chunks of 8192 elements, and each chunk leaves
 * two key and value pairs that later passes combine. Most tests go through helpers that run the
 * whole operation, while the last two hold an Accumulation, so that they can read or replace the
 * partial pairs between passes. Those two depend on order: the pairs must be in the work arrays
 * before a run that skips the first pass.
 */
#include "tests/gpukernels/elmath/accumarray_check.hpp"

#include "platform/foundation/format.hpp"

namespace gpuruntime {
namespace {

using test::accumulate;
using test::Accumulation;
using test::allIdentical;
using enum AccumArrayFunction;

TEST(AccumArray, ExistsForItsTypes) { test::expectOperators(5, {"AccumArray"}); }

// The result is two pairs for each started chunk and at least one chunk: 8193 elements need two
// chunks and so 4 pairs, and 100000000 need 12208 chunks and so 24416.
TEST(AccumArray, NeedsTwoPairsForEachChunk) {
  std::pair<size_t, size_t> const cases[] = {{0, 2}, {8192, 2}, {8193, 4}, {16384, 4}, {100000000, 24416}};
  for (auto const& [n, size] : cases) EXPECT_EQ(getNumElementsWorkingMemoryNeededForAccumarray(n), size) << n;
}

TEST(AccumArray, SumsRunsOfAnyLengthAndPlace) {
  test::onEveryGrid([] {
    for (std::string const n : {"0", "1", "2", "257", "1024", "1025", "2049", "8192", "8193", "40000"}) {
      test::expectSums<double>('[' + n + ']');
      test::expectSums<double>("np.ones(" + n + ", int)");
      test::expectSums<double>(
          fl::format("rng.multinomial(%s, rng.dirichlet([0.3] * (1 + %s // 20)))", n.c_str(), n.c_str()));
    }
    // These lengths place run ends on and beside chunk borders. The run of 2 covers elements 24575
    // and 24576, one on each side of a border, and the run of 24577 fills three chunks and one
    // element more.
    test::expectSums<double>("[8192, 8192, 1, 8190, 2, 8191, 3 * 8192 + 1, 5]");
  });
}

// The values keep every partial result exact. Runs are long and short, and one covers whole chunks.
TEST(AccumArray, AgreesWithNumPyForEveryFunctionAndType) {
  test::Python py;
  py.run(R"(
    rng = np.random.default_rng(1)
    lengths = np.concatenate([rng.integers(1, 6, 300), [17000], rng.integers(1, 60, 100)])
    keys = np.repeat(np.arange(len(lengths)), lengths)
    def values_for(function, kind):
        if kind == 'b':
            odd = rng.random(len(keys)) < 0.3 / lengths[keys]
            return odd if function in 'add fmax logical_or'.split() else ~odd
        if function == 'multiply':
            units = rng.choice([1, -1, 1j, -1j] if kind == 'c' else [1, -1], len(keys))
            return units * np.where(rng.random(len(keys)) < 2 / lengths[keys], 2, 1)
        values = rng.permutation(len(keys)) % 300 + 1.0
        if function != 'add': values[rng.random(len(keys)) < 0.3] = np.nan
        return values
    def expected(function, values):
        return getattr(np, function).reduceat(values, np.cumsum(lengths) - lengths, dtype=values.dtype)
  )");
  auto const keys = py.get<int>("keys + 1");
  // The order must match the numeric values of AccumArrayFunction, because the loop index is
  // converted straight to it.
  char const* const functions[] = {"add", "multiply", "fmin", "fmax", "logical_or", "logical_and"};
  test::forEachType(AccumulationTypes{}, [&]<class T>() {
    using Host = typename test::HostVector<T>::value_type;
    py.setText("kind", test::Dtype<T>::name().substr(0, 1));
    for (int function = 0; function < (std::is_same_v<T, bool> ? 6 : 4); ++function) {
      SCOPED_TRACE(functions[function]);
      py.setText("function", functions[function]);
      // A common phase leaves the order of complex values that of their magnitudes.
      py.run(
          "values = values_for(function, kind); phase = 3 + 4j if kind == 'c' and function != 'multiply' "
          "else 1");
      auto const actual =
          accumulate<T>(AccumArrayFunction{function}, keys, py.get<Host>("values * phase"), keys.back());
      py.set("actual", actual);
      // NumPy reduces the values before the phase is applied, so its minimum and maximum never
      // have to order complex numbers.
      EXPECT_TRUE(
          py.scalar<bool>("np.array_equal(actual, expected(function, values) * phase, equal_nan=True)"));
    }
  });
}

// Rounding makes a float sum depend on its order, so identical bits show that 32768 values were
// halved pairwise 15 times, across chunk borders too. In the last case, the other order, 2^53 + (1
// - 2^53), would give 1 instead of 0.
TEST(AccumArray, CombinesInTreeOrder) {
  test::Python py;
  py.run(R"(
    values = np.random.default_rng(1).normal(size=4 * 8192).astype('f4')
    total = values
    while len(total) > 1: total = total[::2] + total[1::2]
  )");
  auto const values = py.get<float>("values");
  EXPECT_TRUE(allIdentical(accumulate<float>(Sum, std::vector<int>(values.size(), 1), values, 1),
                           py.get<float>("total")));
  // A node absorbs its left neighbour before its right one: (1 + 2^53) - 2^53.
  EXPECT_TRUE(allIdentical(accumulate<double>(Sum, {1, 2, 2, 2}, {5, 0x1p53, 1, -0x1p53}, 2), {5, 0}));
}

// Both orders of 1 and -1 are tried, so picking the first or last value would fail. Phase pi beats
// phase 0.
TEST(AccumArray, OrdersComplexValuesOfOneMagnitudeByPhase) {
  std::vector<int> const keys{1, 1, 2, 2};
  std::vector<double2> const values{{1, 0}, {-1, 0}, {-1, 0}, {1, 0}};
  EXPECT_TRUE(allIdentical(accumulate<double2>(Max, keys, values, 2), {{-1, 0}, {-1, 0}}));
  EXPECT_TRUE(allIdentical(accumulate<double2>(Min, keys, values, 2), {{1, 0}, {1, 0}}));
}

// In byte arithmetic 16 + 240 and 16 * 240 both wrap to 0, yet the result must be 1. A run of one
// element is copied, so 7 stays 7.
TEST(AccumArray, TakesAnyByteButZeroAsTrueAndKeepsALoneOne) {
  for (AccumArrayFunction const function : {Sum, Prod, Min, Max, Or, And}) {
    EXPECT_TRUE(allIdentical(accumulate<bool>(function, {1, 1, 2, 3, 3}, {16, 240, 7, 0, 0}, 3), {1, 7, 0}));
  }
}

TEST(AccumArray, IgnoresAFunctionThatTheTypeLacks) {
  for (AccumArrayFunction const function : {Or, And, AccumArrayFunction{6}, AccumArrayFunction{-1}}) {
    EXPECT_TRUE(allIdentical(accumulate<double>(function, {1}, {5}, 1), {0}));
  }
}

// The first chunk is a single run, so its second pair holds only a NaN with the sign bit set. Key
// 2 lies inside the second chunk and goes straight to the output, not to a pair.
TEST(AccumArray, LeavesPartialPairsFromWhichItCanResume) {
  std::vector<int> keys(8192 + 3, 1);
  keys.insert(keys.end(), {2, 3, 3});
  Accumulation<double> const accumulation(keys, std::vector<double>(keys.size(), 4), 3);
  accumulation.run(Min);
  auto const partialKeys = accumulation.workSubs.read();
  auto const partials = accumulation.workVals.read();
  EXPECT_TRUE(allIdentical<int>({partialKeys.begin(), partialKeys.end() - 1}, {1, 1, 1, 3}));
  EXPECT_TRUE(allIdentical<double>({partials.begin(), partials.end() - 1}, {4, NAN, 4, 4}));
  EXPECT_TRUE(std::signbit(partials[1]));

  // Resuming adds 10 + 0 + 20 for key 1 and takes 30 for key 3, while key 2 keeps the 4 of the
  // first run. Mode 7 must skip the first pass as well.
  double const others[] = {10, 0, 20, 30};
  test::check(cudaMemcpy(accumulation.workVals.data(), others, sizeof others, cudaMemcpyHostToDevice));
  accumulation.run(Sum, AccumArrayMode{7});
  EXPECT_TRUE(allIdentical(accumulation.out.read(), {30, 4, 30}));

  // A single chunk has no later pass, so skipping the first leaves the output at 0.
  Accumulation<double> const oneChunk({1}, {5}, 1);
  oneChunk.run(Sum, AccumArrayMode::SkipFirstPass);
  EXPECT_TRUE(allIdentical(oneChunk.out.read(), {0}));
}

// Starting from the partial pairs of 10^8 spares the test that many.
TEST(AccumArray, TakesAThirdPass) {
  constexpr size_t partials = 24416;
  Accumulation<float> const accumulation(std::vector<int>(6), std::vector<float>(6), 3, 100000000);
  std::vector<int> keys(partials);
  // Keys 1, 2 and 3 get 5, 19995 and 4416 ones. The 24416 partials fill three chunks, whose six
  // pairs need the third pass, and key 2 occurs in all three.
  for (size_t i = 0; i < partials; ++i) keys[i] = 1 + (i >= 5) + (i >= 20000);
  std::vector<float> const ones(partials, 1);
  test::check(
      cudaMemcpy(accumulation.workSubs.data(), keys.data(), partials * sizeof(int), cudaMemcpyHostToDevice));
  test::check(cudaMemcpy(accumulation.workVals.data(), ones.data(), partials * sizeof(float),
                         cudaMemcpyHostToDevice));
  accumulation.run(Sum, AccumArrayMode::SkipFirstPass);
  EXPECT_TRUE(allIdentical(accumulation.out.read(), {5, 19995, 4416}));
}

}  // namespace
}  // namespace gpuruntime
