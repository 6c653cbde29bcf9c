/*
 * Checks the cumulative operations in one pass and in chunks, where an Adjust operation works
 * together with the scan. The chunked result must equal the scan of the whole segment, so both are
 * held to the same NumPy answer. Further cases work out by hand the saturation, the NaNs and the
 * order in which operands meet.
 */
#include "tests/gpukernels/reductions/calls.hpp"

namespace gpuruntime {
namespace {

using namespace test;
using test::nan;

TEST(Scans, MatchNumPyInEveryShapeWholeOrInChunks) {
  Python py;
  for (Shape const& shape : shapes) {
    auto const stride = shape.stride, length = shape.length;
    // Three chunks of the listed length make one segment, so the same x serves the whole scan and
    // the chunked one.
    Shape const whole{stride, 3 * length, shape.pages};
    SCOPED_TRACE(whole);
    setWholeNumbers(py, whole);
    auto const x = py.get<int>("x"), sums = py.get<int>("x.cumsum(axis=1)");
    // Factors of 1 and -1 keep the running product within range, so saturation cannot blur the
    // comparison.
    py.run("signs = np.where(x < 0, -1, 1)");
    onEveryGrid([&] {
      EXPECT_TRUE(allIdentical(scan<CumSum, int>(x, 3 * length, stride), sums));
      EXPECT_TRUE(allIdentical(scanInChunks<CumSum, CumSumAdjust, int>(x, length, 3, stride), sums));
      EXPECT_TRUE(allIdentical(scanInChunks<CumMin, CumMinAdjust, int>(x, length, 3, stride),
                               py.get<int>("np.fmin.accumulate(x, axis=1)")));
      EXPECT_TRUE(allIdentical(scanInChunks<CumMax, CumMaxAdjust, int>(x, length, 3, stride),
                               py.get<int>("np.fmax.accumulate(x, axis=1)")));
      EXPECT_TRUE(
          allIdentical(scanInChunks<CumProd, CumProdAdjust, int>(py.get<int>("signs"), length, 3, stride),
                       py.get<int>("signs.cumprod(axis=1)")));
    });
  }
}

// Five ones in segments of 3 leave a short segment that is scanned to 1, 2. With stride 2 a page
// is four elements, and the fifth, which fills none, comes out as it went in.
TEST(Scans, TakeAShortSegmentButNoIncompletePage) {
  std::vector const ones(5, 1);
  EXPECT_EQ((scan<CumSum, int>(ones, 3)), (std::vector{1, 2, 3, 1, 2}));
  EXPECT_EQ((scan<CumSum, int>(ones, 2, 2)), (std::vector{1, 1, 2, 2, 1}));
}

TEST(Scans, DoNothingForAnEmptyExtent) {
  for (auto const& [stride, length, n] : {Shape{1, 4, 0}, {2, 4, 0}, {1, 0, 8}, {2, 0, 8}, {0, 4, 8}}) {
    CumSum::Invoker<int>()(nullptr, nullptr, nullptr, n, length, stride);
    CumSumAdjust::Invoker<int>()(nullptr, nullptr, nullptr, n, length, 2, stride);
  }
  // The same extents as before, but a chunk count of 0.
  CumSumAdjust::Invoker<int>()(nullptr, nullptr, nullptr, 8, 4, 0, 1);
  EXPECT_EQ(cudaDeviceSynchronize(), cudaSuccess);
  EXPECT_EQ(cudaGetLastError(), cudaSuccess);
}

TEST(Scans, GoOnFromSaturatedValuesAndPassOverNaN) {
  // The third sum starts from the saturated 2147483647 and not from the true total: 2147483647 - 5
  // is 2147483642.
  EXPECT_EQ((scan<CumSum, int>({2147483647, 1, -5}, 3)), (std::vector{2147483647, 2147483647, 2147483642}));
  EXPECT_EQ((scan<CumSum, bool>({0, 2, 0, 1}, 4)), (Logicals{0, 1, 1, 1}));
  // Infinity times i has to be {0, inf}; the full formula would compute inf * 0 and give NaN.
  EXPECT_TRUE(allIdentical(scan<CumProd, double2>({{inf, 0}, {0, 1}}, 2), {{inf, 0}, {0, inf}}));
  // A leading NaN stays until the first number arrives; later NaNs repeat the maximum so far.
  // Among complex values of magnitude 1, {0, 1} replaces {1, 0} by its larger angle.
  EXPECT_TRUE(allIdentical(scan<CumMax, double>({nan, 1, nan, 3, 2}, 5), {nan, 1, 1, 3, 3}));
  EXPECT_TRUE(allIdentical(scan<CumMax, double2>({{nan, 0}, {1, 0}, {0, 1}, {nan, 1}}, 4),
                           {{nan, 0}, {1, 0}, {0, 1}, {0, 1}}));
}

// A tie keeps the first operand, so the sign of a zero shows which that was.
TEST(Scans, CombineInTheOrderOfTheirLayout) {
  // The last sum is (100 + 0) + (100 - 100) = 100. Strictly from left to right it would be 127 -
  // 100 = 27.
  EXPECT_EQ((scan<CumSum, signed char>({100, 0, 100, -100}, 4)),
            (std::vector<signed char>{100, 100, 127, 100}));
  EXPECT_TRUE(allIdentical(scan<CumMax, double>({0, 0, -0.0, -0.0}, 4), {0, 0, -0.0, 0}));
  // With stride 1 the later element is the first operand and keeps its -0; with stride 2, below,
  // the value carried from the earlier chunk is first and gives +0.
  EXPECT_TRUE(allIdentical(scanInChunks<CumMax, CumMaxAdjust, double>({0, -0.0}, 1, 2, 1), {0, -0.0}));
  EXPECT_TRUE(
      allIdentical(scanInChunks<CumMax, CumMaxAdjust, double>({0, 0, -0.0, -0.0}, 1, 2, 2), {0, 0, 0, 0}));
}

TEST(Scans, ExistForTheirTypes) {
  // The value that decides stands in the first chunk, so the second chunk is right only if the
  // adjustment carries it over.
  forEachType(AllTypes{}, []<class T>() {
    auto const values = elements<T>({1, 0, 0, 0});
    EXPECT_TRUE((scanInChunks<CumSum, CumSumAdjust, T>(values, 2, 2, 1) == elements<T>({1, 1, 1, 1})));
    EXPECT_TRUE((scanInChunks<CumProd, CumProdAdjust, T>(elements<T>({1, 0, 1, 1}), 2, 2, 1) == values));
  });
  forEachType(MinMaxTypes{}, []<class T>() {
    EXPECT_TRUE((scanInChunks<CumMax, CumMaxAdjust, T>(elements<T>({0, 1, 0, 0}), 2, 2, 1) ==
                 elements<T>({0, 1, 1, 1})));
    EXPECT_TRUE((scanInChunks<CumMin, CumMinAdjust, T>(elements<T>({1, 0, 1, 1}), 2, 2, 1) ==
                 elements<T>({1, 0, 0, 0})));
  });
  expectOperators(21, {"CumSum", "CumSumAdjust", "CumProd", "CumProdAdjust"});
  expectOperators(13, {"CumMax", "CumMaxAdjust", "CumMin", "CumMinAdjust"});
}

}  // namespace
}  // namespace gpuruntime
