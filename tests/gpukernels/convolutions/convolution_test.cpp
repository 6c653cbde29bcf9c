/*
 * Checks the vector, square and matrix convolutions on whole problems and at their edges. Random
 * integers are convolved on the device and compared exactly with NumPy and SciPy. Small handmade
 * inputs then show how padding enters a sum, and which outputs are written when the start, the
 * origin or the region is unusual.
 */
#include <numeric>

#include "gpukernels/convolutions/matrix.hpp"
#include "gpukernels/convolutions/square.hpp"
#include "gpukernels/convolutions/vector.hpp"
#include "tests/gpukernels/support.hpp"

namespace gpuruntime {
namespace {

using test::DeviceArray;

TEST(Convolution, HasItsInstances) {
  EXPECT_EQ(test::exportedOperators("ConvolutionVector"), 65u);
  EXPECT_EQ(test::exportedOperators("ConvolutionSquare"), 15u);
  EXPECT_EQ(test::exportedOperators("ConvolutionMatrix"), 65u);
}

// On small integers every order of summation is exact. The inputs are long enough for inner tiles.
TEST(Convolution, MatchesSciPy) {
  test::forEachType(FloatTypes{}, []<class T>() {
    test::Python py;
    // With a unit of 0 the second draw vanishes, so one script gives both real and complex inputs.
    py.run(gpucommon::isComplex<T> ? "unit = 1j" : "unit = 0");
    py.run(R"(
      from scipy.signal import convolve2d
      r = np.random.default_rng(1)
      draw = lambda *shape: r.integers(-5, 6, shape) + unit * r.integers(-5, 6, shape)
      x, f, k = draw(800, 200), draw(17), draw(5, 5))");
    DeviceArray<T> const x(py.get<T>("x")), f(py.get<T>("f")), k(py.get<T>("k"));
    size_t const inSize[] = {800, 200};
    test::onEveryGrid([&] {
      DeviceArray<T> const vector(5016), square(800 * 200);
      // The 17 taps are spread over two calls. The first overwrites the output with the sum of 4 +
      // 6 = 10 taps, and the second starts at tap 10 and adds the other 4 + 3 = 7, so their order
      // matters.
      ConvolutionVector::Invoker<T, mpl_::int_<4>> const taps;
      taps(nullptr, vector.data(), x.data(), f.data(), {0, 5016, 5000, 6, 0, 0, true});
      taps(nullptr, vector.data(), x.data(), f.data(), {10, 5016, 5000, 3, 0, 0, false});
      EXPECT_TRUE(vector.read() == py.get<T>("np.convolve(x.ravel('F')[:5000], f)"));

      // Index (2, 2) is the middle of the 5 by 5 kernel, which gives an output as large as the
      // input, as 'same' does.
      size_t const centre[] = {2, 2};
      ConvolutionSquare::Invoker<T, mpl_::size_t<5>>()(nullptr, square.data(), x.data(), k.data(), inSize,
                                                       inSize, 0, centre, {});
      EXPECT_TRUE(square.read() == py.get<T>("convolve2d(x, k, 'same')"));

      // Kind 0 runs down the columns and 7 along the rows. The 3 + 14 = 17 taps lengthen that
      // dimension by 16, to 816 or 216.
      for (int const kind : {0, 7}) {
        size_t const size[] = {kind ? 800u : 816u, kind ? 216u : 200u};
        DeviceArray<T> const out(size[0] * size[1]);
        // A matrix has no pages, so their offsets must not count.
        ConvolutionMatrix::Invoker<T, mpl_::int_<3>>()(
            nullptr, out.data(), x.data(), f.data(), inSize, size,
            {0, 0, 14, {0, 0, size[0], size[1]}, {0, 0}, 9, 0, 9, 0, size[0], size[1], true}, 2,
            convolutioncommon::KernelType{kind});
        EXPECT_TRUE(out.read() ==
                    py.get<T>(kind ? "convolve2d(x, f[None, :])" : "convolve2d(x, f[:, None])"));
      }
    });
  });
}

TEST(Convolution, MultipliesThePaddingLikeAnyValue) {
  // Outside the input the value is 0, and 0 * INFINITY is NAN. So the outputs are 1 * 1 + 0 *
  // INFINITY = NAN, 2 * 1 + 1 * INFINITY = INFINITY and 0 * 1 + 2 * INFINITY = INFINITY.
  DeviceArray<double> const in{1, 2}, taps{1, INFINITY}, out(3);
  ConvolutionVector::Invoker<double, mpl_::int_<2>>()(nullptr, out.data(), in.data(), taps.data(),
                                                      {0, 3, 2, 0, 0, 0, true});
  EXPECT_TRUE(test::allIdentical(out.read(), {NAN, INFINITY, INFINITY}));
}

// With the one tap 1, a written output is a copy of its input.
TEST(Convolution, WritesWholeTilesButNothingFromAThreadThatStartsBeforeTheOrigin) {
  // Counting from 1 keeps 0 out of the input, so a 0 left in the output marks an element that was
  // not written.
  std::vector<double> counting(600);
  std::iota(counting.begin(), counting.end(), 1);
  DeviceArray<double> const in(counting), tap{1};
  auto const expectWritten = [&](size_t origin, auto call, auto isWritten) {
    std::vector<double> expected(500);
    DeviceArray<double> const out(expected);
    call(out.data());
    // Output o belongs to position p = o + origin, and isWritten decides by p.
    for (size_t o = 0; o < expected.size(); ++o)
      expected[o] = isWritten(o + origin) ? counting[o + origin] : 0;
    EXPECT_TRUE(test::allIdentical(out.read(), expected));
  };
  auto const vector = [&](size_t start, size_t origin) {
    return [&, start, origin](double* out) {
      ConvolutionVector::Invoker<double, mpl_::int_<1>>()(nullptr, out, in.data(), tap.data(),
                                                          {0, 500, 600, 0, start, origin, true});
    };
  };
  expectWritten(0, vector(7, 0), [](size_t p) { return p >= 7; });
  // A thread takes every 128th position. Threads 0 to 2 start before origin 3, so they also skip
  // positions 128 to 130, which are outputs 125 to 127.
  expectWritten(3, vector(0, 3), [](size_t p) { return p % 128 >= 3; });

  // Of a row, an empty region still gets one tile: four outputs from each of eight threads.
  auto const row = [&](double* out) {
    size_t const inSize[] = {1, 600}, outSize[] = {1, 500};
    ConvolutionMatrix::Invoker<double, mpl_::int_<1>>()(
        nullptr, out, in.data(), tap.data(), inSize, outSize,
        {0, 0, 0, {0, 0, 1, 0}, {0, 3}, 0, 0, 0, 0, 1, 0, true}, 2, convolutioncommon::KernelType{-1});
  };
  // Eight threads with four outputs each cover positions 0 to 31. Threads 0 to 2 start before
  // column 3, which leaves 3 to 7, 11 to 15 and so on.
  expectWritten(3, row, [](size_t p) { return p < 32 && p % 8 >= 3; });
}

}  // namespace
}  // namespace gpuruntime
