/*
 * Compares the reductions with NumPy's answers over many shapes, with small results worked out by
 * hand, and with the operators that the library exports. The NumPy cases leave an array x in a
 * Python session, run the kernels inside onEveryGrid and compare with a reduction along axis 1.
 * The others pass host vectors through reduce, reduceWithIndex or total. Length and stride say how
 * a flat vector splits: with stride 1 the segments follow one another, otherwise a page holds
 * stride interleaved segments.
 */
#include "gpukernels/reductions/logical.hpp"
#include "gpukernels/reductions/sum_product.hpp"
#include "tests/gpukernels/reductions/calls.hpp"

namespace gpuruntime {
namespace {

using namespace test;
using test::nan;

// The minimum is built from the maximum because its magnitude has no positive counterpart in long
// long; -longMax still fits, and 1 is then taken off.
constexpr long long longMax = std::numeric_limits<long long>::max(), longMin = -longMax - 1;

// Reduces the whole vector as one segment, with its size as the length and a stride of 1, so that
// a single result comes back. An empty result would make at(0) throw.
template <class Operation, class T, class Out = T>
auto total(HostVector<T> const& values) {
  return reduce<Operation, T, Out>(values, values.size(), 1).at(0);
}

TEST(Reductions, MatchNumPyInEveryShape) {
  Python py;
  for (Shape const& shape : shapes) {
    SCOPED_TRACE(shape);
    setWholeNumbers(py, shape);
    auto const stride = shape.stride, length = shape.length;
    auto const x = py.get<int>("x");
    onEveryGrid([&] {
      EXPECT_EQ((reduce<SumNative, int>(x, length, stride)), py.get<int>("x.sum(axis=1)"));
      EXPECT_EQ((reduce<Min, int>(x, length, stride)), py.get<int>("x.min(axis=1)"));
      // The logicals are read as unsigned char because that is how a host vector holds bool
      // results, and EXPECT_EQ needs the same element type on both sides.
      EXPECT_EQ((reduce<All, int, bool>(x, length, stride)), py.get<unsigned char>("x.all(axis=1)"));
      EXPECT_EQ((reduceWithIndex<MaxWithIndex, int>(x, length, stride)),
                std::pair(py.get<int>("x.max(axis=1)"), py.get<double>("x.argmax(axis=1) + 1")));
    });
  }
}

TEST(Reductions, MatchNumPyOnRareValuesInEveryShape) {
  Python py;
  for (Shape const& shape : shapes) {
    SCOPED_TRACE(shape);
    setWholeNumbers(py, shape);
    // np.select takes the first condition that holds, so a 0 in x becomes the factor 2 although it
    // is a multiple of 7 too. Products of 2, -1 and 1 do not round, so the order of multiplication
    // cannot show. In rare, x == 0 gives NaN, x == 1 gives infinity and the rest is 0.
    py.run(
        "factors = np.select([x == 0, x % 7 == 0], [2, -1], 1); rare = np.select([x == 0, x == 1], [np.nan, "
        "np.inf])");
    auto const stride = shape.stride, length = shape.length;
    auto const x = py.get<float>("x"), factors = py.get<float>("factors"), rare = py.get<float>("rare");
    // Completes a NumPy predicate into a whole expression: "np.isinf" becomes
    // "np.isinf(rare).any(axis=1)".
    auto const any = [&](std::string const& test) {
      return py.get<unsigned char>(test + "(rare).any(axis=1)");
    };
    onEveryGrid([&] {
      EXPECT_EQ((reduce<SumAsDouble, float, double>(x, length, stride)), py.get<double>("x.sum(axis=1)"));
      EXPECT_EQ((reduce<ProdNative, float>(factors, length, stride)), py.get<float>("factors.prod(axis=1)"));
      EXPECT_EQ((reduce<ProdAsDouble, float, double>(factors, length, stride)),
                py.get<double>("factors.prod(axis=1)"));
      EXPECT_EQ((reduce<Max, float>(x, length, stride)), py.get<float>("x.max(axis=1)"));
      EXPECT_EQ((reduceWithIndex<MinWithIndex, float>(x, length, stride).second),
                py.get<double>("x.argmin(axis=1) + 1"));
      // Any passes over NaN, so of the values in rare just the infinities make it true.
      EXPECT_EQ((reduce<Any, float, bool>(rare, length, stride)), any("np.isinf"));
      // The calls below take no stride. This leaves the lambda for the present grid and not the
      // test, so later grids and shapes still run.
      if (stride != 1) return;
      EXPECT_EQ((reduce<CountNonZero, float, double>(rare, length)),
                py.get<double>("(rare != 0).sum(axis=1)"));
      EXPECT_EQ((reduce<HasInf, float, bool>(rare, length)), any("np.isinf"));
      EXPECT_EQ((reduce<HasNaN, float, bool>(rare, length)), any("np.isnan"));
      // The nonzero values of rare are its NaNs and infinities, and NaN != 0 holds in NumPy, so
      // this expression finds both.
      EXPECT_EQ((reduce<HasNaNOrInf, float, bool>(rare, length)),
                py.get<unsigned char>("(rare != 0).any(axis=1)"));
    });
  }
}

// No value passes through more than 4 additions in its thread and 8 in the tree.
TEST(Sum, StaysWithinTheErrorOfItsTree) {
  Python py;
  py.run("import math; x = np.random.default_rng(1).random(1280)");
  double const exact = py.scalar<double>("math.fsum(x)");
  // Twelve additions each err by at most 2^-53 of their result, and the thirteenth unit covers the
  // products of those errors. The bound can be relative to the sum because no value is negative
  // and so nothing cancels.
  EXPECT_NEAR((total<SumNative, double>(py.get<double>("x"))), exact, 13 * 0x1p-53 * exact);
}

// With stride 1, 305 elements make three segments of 100 and a last one of 5. With stride 2 a page
// takes 2 * 100 elements, so the 105 left after the first page give no result.
TEST(Reductions, TakeAShortSegmentButNoIncompletePage) {
  std::vector<int> const ones(305, 1);
  EXPECT_EQ((reduce<SumNative, int>(ones, 100, 1)), (std::vector{100, 100, 100, 5}));
  EXPECT_EQ((reduce<SumNative, int>(ones, 300, 1)), (std::vector{300, 5}));
  EXPECT_EQ((reduce<SumNative, int>(ones, 100, 2)), (std::vector{100, 100}));
}

// The third member of Shape serves as the element count here. The pointers are null, so a kernel
// that touched an element would fail.
TEST(Reductions, DoNothingForAnEmptyExtent) {
  for (auto const& [stride, length, n] :
       {Shape{1, 4, 0}, {1, 400, 0}, {2, 4, 0}, {1, 0, 8}, {2, 0, 8}, {0, 4, 8}}) {
    SumNative::Invoker<int>()(nullptr, nullptr, nullptr, n, length, stride);
    MaxWithIndex::Invoker<int>()(nullptr, nullptr, nullptr, nullptr, n, length, 1, stride);
  }
  // Eight elements in segments of 4, but a chunk count of 0.
  MaxWithIndex::Invoker<int>()(nullptr, nullptr, nullptr, nullptr, 8, 4, 0, 1);
  // Kernels run asynchronously, so their errors show once the device has been waited for;
  // cudaGetLastError then reports what a failed launch may have left behind.
  EXPECT_EQ(cudaDeviceSynchronize(), cudaSuccess);
  EXPECT_EQ(cudaGetLastError(), cudaSuccess);
}

// Saturation makes the order of additions visible. From left to right, 100 + 100 stops at 127 and
// 127 - 100 is 27, as in the strided case. The contiguous case adds -100 to one of the hundreds
// first and gets 100.
TEST(Sum, CombinesInTheOrderOfItsLayout) {
  using Bytes = std::vector<signed char>;
  EXPECT_EQ((total<SumNative, signed char>({100, 100, -100})), 100);
  EXPECT_EQ((reduce<SumNative, signed char>({100, 0, 100, 0, -100, 0}, 3, 2)), (Bytes{27, 0}));
  // One thread folds the elements 0, 256 and 512 before the tree adds element 1.
  Bytes line(600);
  line[0] = line[256] = 100;
  line[512] = line[1] = -100;
  // The one thread gets 100 + 100 = 127 and then 27, and element 1 brings that to -73. In index
  // order the sum would be 0.
  EXPECT_EQ((total<SumNative, signed char>(line)), -73);
}

TEST(SumAndProduct, SaturateOrWrapByType) {
  EXPECT_EQ((total<SumNative, unsigned>({4294967295, 1})), 4294967295);
  EXPECT_EQ((reduce<SumNative, long long>({longMax, 1, longMin, -1, longMin, longMax}, 2, 1)),
            (std::vector{longMax, longMin, -1LL}));
  EXPECT_EQ((total<SumNative, unsigned long long>({~0ULL - 1, 2})), ~0ULL);
  EXPECT_EQ((total<SumNative, char2>({{100, -100}, {100, -100}})), (char2{127, -128}));
  EXPECT_EQ((total<SumNative, bool>({2, 1})), 1);
  EXPECT_EQ((total<SumAsDouble, bool, double>({2, 0, 1})), 2);
  // Each element is converted before it is added: 2^53 + 1 rounds to 2^53 as a double, so the sum
  // is 0 and not the 1 of integer arithmetic.
  EXPECT_EQ((total<SumAsDouble, long long, double>({(1LL << 53) + 1, -(1LL << 53)})), 0);
  // 300 * -300 is -90000, below the range of short, so it saturates. The 32-bit and 64-bit integer
  // products further down wrap instead: 2^32 * 2^32 leaves 0.
  EXPECT_EQ((total<ProdNative, short>({300, -300})), -32768);
  EXPECT_EQ((total<ProdNative, unsigned short>({65535, 65535})), 65535);
  EXPECT_EQ((total<ProdNative, long long>({1LL << 32, 1LL << 32})), 0);
  EXPECT_EQ((total<ProdNative, bool>({2, 1})), 1);
  // (65536 + i)(65536 + 2i) is 2^32 - 2 + 196608i, and the real part wraps to -2.
  EXPECT_EQ((total<ProdNative, int2>({{65536, 1}, {65536, 2}})), (int2{-2, 196608}));
  // The full formula would give an imaginary part of 2 * 0 + -0.0 * 3 = +0. Scaling by the real
  // number 3 keeps the -0. Likewise, the full formula would turn the infinities of the next case
  // into NaN.
  EXPECT_TRUE(identical(total<ProdNative, double2>({{2, -0.0}, {3, 0}}), {6, -0.0}));
  EXPECT_EQ((total<ProdNative, double2>({{inf, inf}, {0, 1}})), (double2{-inf, inf}));
}

TEST(Reductions, ExistForTheirTypes) {
  forEachType(AllTypes{}, []<class T>() {
    constexpr bool logical = std::is_same_v<T, bool>;
    // The sum is 8 and the product 6. As bool the bytes 1, 2 and 3 are all true, so the native
    // results are 1, while the sum as double counts 5 true elements.
    auto const values = elements<T>({1, 2, 3, 1, 1}), withZero = elements<T>({0, 0, 0, 2, 1, 3});
    // The fifth power of i is i.
    EXPECT_TRUE(allIdentical(reduce<SumNative, T>(values, 5, 1), elements<T>({logical ? 1 : 8})));
    // Compared with == and not allIdentical, because the real part of a product of imaginary
    // numbers may be a zero of either sign.
    EXPECT_TRUE((reduce<ProdNative, T>(values, 5, 1) == elements<T>({logical ? 1 : 6})));
    using Wide = AsDouble<T>;
    EXPECT_EQ((reduce<SumAsDouble, T, Wide>(values, 5, 1)), elements<Wide>({logical ? 5 : 8}));
    EXPECT_EQ((reduce<ProdAsDouble, T, Wide>(values, 5, 1)), elements<Wide>({logical ? 1 : 6}));
    EXPECT_EQ((reduce<All, T, bool>(withZero, 2, 1)), (Logicals{0, 0, 1}));
    EXPECT_EQ((reduce<Any, T, bool>(withZero, 2, 1)), (Logicals{0, 1, 1}));
    EXPECT_EQ((reduce<CountNonZero, T, double>(withZero, 2)), (Doubles{0, 1, 2}));
  });
  forEachType(MinMaxTypes{}, []<class T>() {
    auto const values = elements<T>({0, 1, 1});
    EXPECT_TRUE(allIdentical(reduce<Max, T>(values, 3, 1), elements<T>({1})));
    // All ones, so that a minimum wrongly started from 0 would show.
    EXPECT_TRUE(allIdentical(reduce<Min, T>(elements<T>({1, 1, 1}), 3, 1), elements<T>({1})));
    EXPECT_EQ((reduceWithIndex<MaxWithIndex, T>(values, 3).second), Doubles{2});
    EXPECT_EQ((reduceWithIndex<MinWithIndex, T>(values, 3).second), Doubles{1});
  });
  // The counts are exact, so an operator too many fails like one too few.
  expectOperators(21,
                  {"SumNative", "SumAsDouble", "ProdNative", "ProdAsDouble", "All", "Any", "CountNonZero"});
  expectOperators(13, {"Max", "Min", "MaxWithIndex", "MinWithIndex"});
  expectOperators(4, {"HasInf", "HasNaN", "HasNaNOrInf"});
}

// The five values make segments of 2, 2 and 1. A complex value is NaN if either part is, so Any
// finds nothing in the first segment in spite of the 1 in {1, nan}. All and CountNonZero take NaN
// for nonzero, and -0 is zero to them.
TEST(LogicalReductions, KnowTheSpecialValues) {
  std::vector<double2> const values{{1, nan}, {nan, 0}, {-0.0, 0}, {1, -inf}, {2, 0}};
  EXPECT_EQ((reduce<All, double2, bool>(values, 2, 1)), (Logicals{1, 0, 1}));
  EXPECT_EQ((reduce<Any, double2, bool>(values, 2, 1)), (Logicals{0, 1, 1}));
  EXPECT_EQ((reduce<CountNonZero, double2, double>(values, 2)), (Doubles{2, 1, 1}));
  EXPECT_EQ((reduce<HasNaN, double2, bool>(values, 2)), (Logicals{1, 0, 0}));
  EXPECT_EQ((reduce<HasInf, double2, bool>(values, 2)), (Logicals{0, 1, 0}));
  EXPECT_EQ((reduce<HasNaNOrInf, double2, bool>(values, 2)), (Logicals{1, 1, 0}));
}

// A segment of NaNs alone gives NaN at position 1. In the last segment -0.0 and 0 tie, so the
// earlier -0.0 stays, at position 2.
TEST(Extremes, IgnoreNaNAndKeepTheFirstOfATie) {
  auto const [largest, where] =
      reduceWithIndex<MaxWithIndex, double>({nan, 3, 7, 7, nan, nan, nan, nan, -1, -0.0, 0, -1}, 4);
  EXPECT_TRUE(allIdentical(largest, {7, nan, -0.0}));
  EXPECT_EQ(where, (Doubles{3, 1, 2}));
  // The values equal the largest long long, so a search that starts from that limit must still
  // report position 1.
  EXPECT_EQ((reduceWithIndex<MinWithIndex, long long>({longMax, longMax}, 2).second), Doubles{1});
  // The magnitudes are all 5, so the angle decides: pi for -5 is the largest, 0 for 5 the
  // smallest.
  EXPECT_EQ((total<Max, double2>({{nan, 9}, {5, 0}, {-5, 0}, {0, 5}, {1, nan}})), (double2{-5, 0}));
  EXPECT_EQ((total<Min, float2>({{nan, 0}, {-5, 0}, {5, 0}, {0, 5}, {1, nan}})), (float2{5, 0}));
}

TEST(Extremes, CountPositionsAcrossChunks) {
  std::vector const values{1, 2, 4, 3, 5, 6, 8, 7, 0, 9, 9, 0};
  // The three chunks of a segment follow one another, and chunk c adds c * length: the third pair,
  // {5, 6}, has its maximum at 2 + 2 * 2 = 6. The fourth pair starts again at chunk 0.
  EXPECT_EQ((reduceWithIndex<MaxWithIndex, int>(values, 2, 1, 3).second), (Doubles{2, 3, 6, 1, 4, 5}));
  // With stride 2 a chunk is a page of four. In the second page the maxima 8 and 7 stand in row 2,
  // so both positions are 2 + 2 = 4.
  EXPECT_EQ((reduceWithIndex<MaxWithIndex, int>(values, 2, 2, 2).second), (Doubles{2, 2, 4, 4, 2, 1}));
}

}  // namespace
}  // namespace gpuruntime
