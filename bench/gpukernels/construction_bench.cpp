// Construction, layout and conversion of 2^24 doubles. The peers allocate their results, as NumPy's users do.

#include "bench/gpukernels/comparison.hpp"
#include "gpukernels/build/spacing.hpp"
#include "gpukernels/elmath/abs.hpp"
#include "gpukernels/elmath/cast.hpp"
#include "gpukernels/elmath/permute.hpp"
#include "gpukernels/elmath/repmat.hpp"
#include "gpukernels/elmath/rot90.hpp"
#include "gpukernels/elmath/transpose.hpp"
#include "gpukernels/elmath/triangle.hpp"
#include "gpukernels/filter/diff.hpp"
#include "gpukernels/filter/iir.hpp"
#include "tests/gpukernels/build/random_reference.hpp"

namespace gpuruntime {
namespace {

using test::DeviceArray;

template <class Operation>
auto drawing(test::RandomState state) {
  // The closure owns a copy of the state and is mutable so that the Invoker gets a pointer to
  // modifiable data. `time` calls this one closure for each of its runs and does not reset the
  // state between them.
  return [state](double* out) mutable {
    typename Operation::template Invoker<double>()(nullptr, out, state.data(), n);
  };
}

// NumPy's generators give other streams, so they are peers for the time only.
void timeRandom(Comparison& c) {
  using test::PhiloxStream, test::ThreefryStream;
  // The generator is made once, outside the timed code, so its setup does not count against NumPy.
  c.py.run("philox = np.random.Generator(np.random.Philox(1))");
  // `u` is the expected stream for both Philox cases: the normal values must be ndtri(u), the
  // inverse normal distribution of the same uniforms. It must therefore stay in place until the
  // second case has run.
  c.py.set("u", PhiloxStream::uniforms(n));
  c.time("Philox uniform", "NumPy's Philox", "philox.random(n)",
         drawing<Rand<PhiloxStream::Generator>>(PhiloxStream::state(0)), "np.array_equal(ours, u)");
  c.time("Philox normal", "NumPy's Philox", "philox.standard_normal(n)",
         drawing<RandNInversion<PhiloxStream::Generator>>(PhiloxStream::state(0)),
         "np.allclose(ours, ndtri(u), rtol=1e-12)");
  // Replaces the Philox values in `u`. The target of 0 here and below keeps a case out of the
  // geometric mean.
  c.py.set("u", ThreefryStream::uniforms(n));
  c.time("Threefry uniform", "NumPy's Philox", "philox.random(n)",
         drawing<Rand<ThreefryStream::Generator>>(ThreefryStream::state(0)), "np.array_equal(ours, u)", 0);
  // This case has no reference stream, so its mean is checked instead. The mean of 2^24 uniform
  // values has a standard deviation of about 0.29 / 4096, or 7e-5, so the bound of 1e-3 leaves
  // ample room for chance.
  c.time("MRG32k3a uniform", "NumPy's Philox", "philox.random(n)",
         drawing<Rand<gpucommon::rand::MRG32K3AGenerator>>({1, 2, 3, 4, 5, 6}),
         "abs(ours.mean() - 0.5) < 1e-3", 0);
}

void timeArithmetic(Comparison& c, double const* x) {
  c.time(
      "Linspace", "numpy.linspace", "np.linspace(1, 7, n)",
      [](double* out) { Linspace::Invoker<double>()(nullptr, n, out, 1, 7); }, close);

  // `z` stays defined in Python, and timeLayout uses it, so this function must run first.
  c.py.run("z = x + 1j * x[::-1]");
  DeviceArray<double2> const z(c.py.get<double2>("z"));
  c.time(
      "Complex Abs", "numpy.abs", "np.abs(z)",
      [&](double* out) { Abs::Invoker<double2>()(nullptr, out, z.data(), n); }, close);

  // There are n - 1 differences between n values, so the output array is made one element shorter
  // than the input.
  auto const diff = [&](double* out) { Diff::Invoker<double>()(nullptr, out, x, 1, n - 1, n - 1); };
  c.time("Diff", "numpy.diff", "np.diff(x)", diff, equal, 1, n - 1);

  // A filter of order 4 has five coefficients in each of `b` and `a`, which the two fives in the
  // call below and FilterOrder<4> must match.
  c.py.run("b, a = butter(4, 0.3)");
  DeviceArray<double> const b(c.py.get<double>("b")), a(c.py.get<double>("a"));
  auto const filter = [&](double* out) {
    IIRFilter::Invoker<double, FilterOrder<4>>()(nullptr, out, nullptr, b.data(), a.data(), x, nullptr, 5, 5,
                                                 side, side, 1, 1, 0);
  };
  // On the transposed view, SciPy too reads and writes each signal contiguously.
  c.time("IIRFilter, order 4, 4096 columns", "scipy.signal.lfilter", "lfilter(b, a, matrix.T).T", filter,
         close);

  // NumPy truncates, so the values are chosen to round towards zero.
  c.py.run("whole = np.trunc(x * 1000) + np.copysign(0.25, x)");
  // For x = -1.2345 the value is -1234 - 0.25 = -1234.25, which gives -1234 whether it is rounded
  // or truncated.
  DeviceArray<double> const whole(c.py.get<double>("whole"));
  double const castMs =
      c.time<int>("Double to int32", "numpy.astype", "whole.astype(np.int32)",
                  [&](int* out) { CastToReal::Invoker<int, double>()(nullptr, n, out, whole.data()); });
  // The output is half as large as the input, so the matching copy is of 96 MiB: half of 128 MiB
  // read plus 64 MiB written.
  Comparison::limit("Double to int32", castMs, n * sizeof(double), n * sizeof(int));
}

// Moving values is bound by memory, so these also stand beside a copy of as many bytes. The rearrangements
// aim for 70% of its speed, and the wide transpose for at most 1.45 times its time.
constexpr double shareOfCopySpeed = 0.7, wideTransposeShare = 1 / 1.45;

void timeLayout(Comparison& c, double const* x) {
  size_t const bytes = n * sizeof(double);
  // In NumPy `.T` is only a view; the copy in Fortran order is what makes the peer move the data.
  double ms = c.time("Transpose", "numpy.transpose", "matrix.T.copy('F')",
                     [&](double* out) { Transpose::Invoker<double>()(nullptr, out, x, side, side); });
  Comparison::limit("Transpose", ms, bytes, bytes, shareOfCopySpeed);

  c.py.run("wide = np.random.default_rng(2).standard_normal(2 * n).reshape(4096, 8192, order='F')");
  {
    // The inner block ends the life of this 256 MiB array before the Python side drops its own, so
    // that neither stays around for the later cases.
    DeviceArray<double> const wide(c.py.get<double>("wide.ravel('F')"));
    ms = c.time(
        "Transpose, 4096 x 8192", "numpy.transpose", "wide.T.copy('F')",
        [&](double* out) { Transpose::Invoker<double>()(nullptr, out, wide.data(), 4096, 8192); }, equal, 0,
        2 * n);
    Comparison::limit("Transpose, 4096 x 8192", ms, 2 * bytes, 2 * bytes, wideTransposeShare);
  }
  c.py.run("del wide");

  c.py.run("zmatrix = z.reshape(4096, 4096, order='F')");
  DeviceArray<double2> const z(c.py.get<double2>("z"));
  ms = c.time<double2>(
      "CTranspose, complex", "numpy.conj of numpy.transpose", "zmatrix.T.conj().copy('F')",
      [&](double2* out) { CTranspose::Invoker<double2>()(nullptr, out, z.data(), side, side); }, equal, 0);
  // A double2 takes 16 bytes, hence twice `bytes` in each direction.
  Comparison::limit("CTranspose, complex", ms, 2 * bytes, 2 * bytes, shareOfCopySpeed);

  ms = c.time("Permute, 256^3", "numpy.transpose", "cube.transpose(2, 0, 1).copy('F')", [&](double* out) {
    // `order` counts dimensions from 1 and NumPy from 0, so {3, 1, 2} is the same permutation as
    // (2, 0, 1).
    size_t const extents[] = {256, 256, 256}, order[] = {3, 1, 2};
    Permute::Invoker<double>()(nullptr, out, 3, extents, x, 3, extents, 3, order);
  });
  Comparison::limit("Permute, 256^3", ms, bytes, bytes, shareOfCopySpeed);

  // The source is 512 by 4096, an eighth of x, and is stacked eight times to give 4096 rows. NumPy
  // does this on the transposed view, where each source column is a contiguous row of 512.
  ms = c.time("Repmat", "numpy.tile", "np.tile(x[:n // 8].reshape(4096, 512), 8).T",
              [&](double* out) { RepmatMatrixRows::Invoker<double>()(nullptr, out, x, side / 8, side, 8); });
  // With 16 MiB read and 128 MiB written, the copy it stands beside is of 72 MiB.
  Comparison::limit("Repmat", ms, bytes / 8, bytes);

  ms = c.time("Rot90", "numpy.rot90", "np.rot90(matrix).copy('F')",
              [&](double* out) { Rot90::Invoker<double>()(nullptr, out, x, side, side, 1, false); });
  Comparison::limit("Rot90", ms, bytes, bytes, shareOfCopySpeed);

  // The transposed view is in NumPy's own order.
  c.time("TriUpper", "numpy.tril", "np.tril(matrix.T).T",
         [&](double* out) { TriUpper::Invoker<double>()(nullptr, out, x, 0, side, side); });
}

}  // namespace
}  // namespace gpuruntime

int main() {
  gpuruntime::Comparison comparison;
  // These names are shared by the three functions below: the peer expressions refer to n, x,
  // matrix and cube, and the checks of normal values to ndtri.
  comparison.py.run(R"(
    from scipy.signal import butter, lfilter
    from scipy.special import ndtri
    n = 2**24
    x = np.random.default_rng(1).standard_normal(n)
    matrix, cube = x.reshape(4096, 4096, order='F'), x.reshape(256, 256, 256, order='F')
  )");
  // One device copy serves the arithmetic and layout cases, which take it as const and write their
  // results elsewhere.
  test::DeviceArray<double> const x(comparison.py.get<double>("x"));
  gpuruntime::timeRandom(comparison);
  gpuruntime::timeArithmetic(comparison, x.data());
  gpuruntime::timeLayout(comparison, x.data());
  comparison.reportMean("Construction");
}
