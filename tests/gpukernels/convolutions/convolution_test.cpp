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
      ConvolutionVector::Invoker<T, mpl_::int_<4>> const taps;
      taps(nullptr, vector.data(), x.data(), f.data(), {0, 5016, 5000, 6, 0, 0, true});
      taps(nullptr, vector.data(), x.data(), f.data(), {10, 5016, 5000, 3, 0, 0, false});
      EXPECT_TRUE(vector.read() == py.get<T>("np.convolve(x.ravel('F')[:5000], f)"));

      size_t const centre[] = {2, 2};
      ConvolutionSquare::Invoker<T, mpl_::size_t<5>>()(nullptr, square.data(), x.data(), k.data(), inSize,
                                                       inSize, 0, centre, {});
      EXPECT_TRUE(square.read() == py.get<T>("convolve2d(x, k, 'same')"));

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

}  // namespace
}  // namespace gpuruntime
