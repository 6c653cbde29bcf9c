// Every instance against a scalar loop that adds the terms in the promised order, bit for bit.

#include <boost/preprocessor/seq/enum.hpp>

#include "gpukernels/convolutions/matrix.hpp"
#include "gpukernels/convolutions/square.hpp"
#include "gpukernels/convolutions/vector.hpp"
#include "tests/gpukernels/numeric.hpp"

namespace gpuruntime {
namespace {

using test::DeviceArray;

template <class T>
T plus(T a, T b) {
  if constexpr (gpucommon::isComplex<T>) {
    return {a.x + b.x, a.y + b.y};
  } else {
    return a + b;
  }
}

// Rounding is part of the expected result. A real term is fused into the sum and rounded once. A
// complex product is rounded first, its imaginary part through one fma, and then added, so
// rewriting these formulas can change the last bits.
template <class T>
T plusProduct(T sum, T a, T b) {
  if constexpr (gpucommon::isComplex<T>) {
    return plus(sum, T{a.x * b.x - a.y * b.y, std::fma(a.x, b.y, a.y * b.x)});
  } else {
    return std::fma(a, b, sum);
  }
}

// A random page with other values before and behind it, on the host and on the device.
template <class T>
struct Page {
  // The device array is filled from host, so host must stay declared before device. The offset
  // counts elements on both sides: 21 by 18 with offset 11 allocates 378 + 22.
  Page(size_t rows, size_t columns, size_t offset)
      : size{rows, columns},
        offset(offset),
        host(test::randomValues<T>(rows * columns + 2 * offset)),
        device(host) {}

  T read(size_t r, size_t c) const {
    // Elements outside the page read as zero, like the padding of a convolution. Callers may
    // compute negative indices: 0 - 1 wraps to a huge size_t and fails the bounds test.
    return r < size[0] && c < size[1] ? host[offset + r + size[0] * c] : T{};
  }

  // Sets each element on the host to expected(row, column, old value), and compares.
  template <class Expected>
  testing::AssertionResult became(Expected expected) {
    for (size_t c = 0; c < size[1]; ++c) {
      // The old value is read before it is replaced. Elements outside the page keep their random
      // values on the host, so the comparison of the whole buffer also catches writes before or
      // behind the page.
      for (size_t r = 0; r < size[0]; ++r) host[offset + r + size[0] * c] = expected(r, c, read(r, c));
    }
    return test::allIdentical(device.read(), host);
  }

  size_t size[2], offset;
  std::vector<T> host;
  DeviceArray<T> device;
};

// What the instances of one element type have in common, so that the checks are compiled once for it.
template <class T>
struct Instance {
  // The number of unrolled taps is a template argument of the kernel. Function pointers hide it,
  // so that instances with different N share a type and fit in one vector.
  size_t unrolled, maxTaps;
  void (*vector)(T*, T const*, T const*, conv::OffsetsAndSzs const&);
  void (*matrix)(T*, T const*, T const*, size_t const*, size_t const*, convn::OffsetsAndSzs const&, int);
};

template <class T, int N>
constexpr Instance<T> instance{
    N, convolutioncommon::maxTaps<T, N>,
    [](T* out, T const* in, T const* taps, conv::OffsetsAndSzs const& sizes) {
      ConvolutionVector::Invoker<T, mpl_::int_<N>>()(nullptr, out, in, taps, sizes);
    },
    [](T* out, T const* in, T const* taps, size_t const* inSize, size_t const* outSize,
       convn::OffsetsAndSzs const& sizes, int pass) {
      ConvolutionMatrix::Invoker<T, mpl_::int_<N>>()(nullptr, out, in, taps, inSize, outSize, sizes, 3,
                                                     convolutioncommon::KernelType{pass});
    }};

// Each input is long enough for a tile that needs no bounds tests, and each output reaches past its end.
template <class T>
void checkInstance(Instance<T> const& instance, size_t tapCount, bool overwrite) {
  SCOPED_TRACE(testing::Message() << "N = " << instance.unrolled << ", " << tapCount << " taps");
  // The filter page has three other values before its taps, so a kernel that ignores the offset
  // reads wrong ones. An instance handles its unrolled taps itself and the rest as extraTaps, so
  // tapCount must not be below unrolled.
  size_t const firstTap = 3, extraTaps = tapCount - instance.unrolled;
  Page<T> const filter(tapCount, 1, firstTap);
  auto const result = [&](T old, auto earlierInput) {
    T sum{};
    // Taps are added from the first to the last, starting at zero. The old output joins only after
    // the whole sum; starting from it would round differently.
    for (size_t j = 0; j < tapCount; ++j) sum = plusProduct(sum, earlierInput(j), filter.read(j, 0));
    return overwrite ? sum : plus(old, sum);
  };

  Page<T> const line(4200, 1, 0);
  Page<T> lineOut(4200 + tapCount, 1, 0);
  // Taps are counted from the start of the filter buffer, so tap j has index 3 + j. With origin 3
  // + 2 = 5, output o meets input o + 5 - (3 + j) = o + 2 - j.
  instance.vector(lineOut.device.data(), line.device.data(), filter.device.data(),
                  {firstTap, lineOut.size[0], line.size[0], extraTaps, 2, firstTap + 2, overwrite});
  EXPECT_TRUE(lineOut.became([&](size_t o, size_t, T old) {
    return result(old, [&](size_t j) { return line.read(o + 2 - j, 0); });
  }));

  // The region starts at (1, 2), which the offsets and the origin bring to the output's first element.
  for (bool const rows : {false, true}) {
    Page<T> const in(rows ? 18 : 800, rows ? 300 : 7, 11);
    Page<T> out(in.size[0] + (rows ? 1 : tapCount), in.size[1] + (rows ? tapCount : 1), 5);
    // For rows, region row 1 plus otherDimOffset 6 gives origin 7, and region column 2 plus
    // convDimOffset 4 gives 6. For columns the two offsets change places, hence 5 and 8. The
    // filter offsets 1 and 2 add up to firstTap.
    instance.matrix(out.device.data(), in.device.data(), filter.device.data(), in.size, out.size,
                    {.convDimOffset = 4,
                     .otherDimOffset = 6,
                     .extraTaps = extraTaps,
                     .regionBounds = {1, 2, 1 + out.size[0], 2 + out.size[1]},
                     .outputOrigin = {rows ? 7u : 5u, rows ? 6u : 8u},
                     .inputPageOffset = in.offset,
                     .filterOffsetA = 1,
                     .outputPageOffset = out.offset,
                     .filterOffsetB = firstTap - 1,
                     .regionRows = out.size[0],
                     .regionColumns = out.size[1],
                     .overwrite = overwrite},
                    rows);
    EXPECT_TRUE(out.became([&](size_t r, size_t c, T old) {
      return result(old,
                    [&](size_t j) { return rows ? in.read(r + 1, c + 2 - j) : in.read(r + 1 - j, c + 2); });
    })) << (rows ? "rows" : "columns");
  }
}

template <class T, int... N>
void checkInstances(size_t mostTaps) {
  std::vector const instances{instance<T, N>...};
  EXPECT_EQ(instances.back().maxTaps, mostTaps);
  // Each instance runs with as many taps as it can take. Those with an even N overwrite the output
  // and those with an odd N add to it, so both ways are covered without running each instance
  // twice.
  for (auto const& each : instances) checkInstance(each, each.maxTaps, each.unrolled % 2 == 0);
  // The case without extra taps. The index needs at least five instances in the list.
  checkInstance(instances[4], instances[4].unrolled, true);
}

TEST(ConvolutionRounding, VectorsAndPassesAddTheirTapsUpwards) {
  checkInstances<float, BOOST_PP_SEQ_ENUM(VX_TAP_COUNTS_float)>(145);
  checkInstances<double, BOOST_PP_SEQ_ENUM(VX_TAP_COUNTS_double)>(81);
  checkInstances<float2, BOOST_PP_SEQ_ENUM(VX_TAP_COUNTS_float2)>(49);
  checkInstances<double2, BOOST_PP_SEQ_ENUM(VX_TAP_COUNTS_double2)>(33);
}

template <class T, size_t K>
void checkSquare() {
  Page<T> const filter(K, K, 0), in(21, 18, 11);
  // A full convolution has 21 + K - 1 rows and 18 + K - 1 columns. The origin skips one column, so
  // the output is one row and one column larger than what is left, and its edge must become zero.
  Page<T> out(21 + K, 17 + K, 5);
  size_t const origin[] = {0, 1};
  // Neither 99 enters the expected values, so the result must not depend on them.
  ConvolutionSquare::Invoker<T, mpl_::size_t<K>>()(nullptr, out.device.data(), in.device.data(),
                                                   filter.device.data(), out.size, in.size, 99, origin,
                                                   {in.offset, 99, out.offset});
  EXPECT_TRUE(out.became([&](size_t r, size_t c, T) {
    T sum{};
    // Runs from the last tap to the first, with taps stored by columns. For K = 3, tap 7 is row 1
    // of column 2 and meets in(r - 1, c - 1).
    for (size_t tap = K * K; tap-- > 0;) {
      sum = plusProduct(sum, filter.host[tap], in.read(r - tap % K, c + 1 - tap / K));
    }
    return sum;
  })) << "K = "
      << K;
}

TEST(ConvolutionRounding, SquaresAddTheirTapsDownwards) {
  test::forEachType(FloatTypes{}, []<class T>() {
    checkSquare<T, 3>();
    checkSquare<T, 5>();
    checkSquare<T, 7>();
    if constexpr (!std::is_same_v<T, double2>) checkSquare<T, 9>();
  });
}

}  // namespace
}  // namespace gpuruntime
