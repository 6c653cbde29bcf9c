/*
 * Checks the kernels that join real arrays into complex ones, split them again, pad them and
 * conjugate them. Most tests hand expectMoves a Python expression that tells which input element
 * belongs at each output position, and a lambda that runs the kernel on the device pointers. The
 * lambdas see plain parts, so asComplex reinterprets a pointer to parts where a kernel wants
 * complex elements.
 */
#include "gpukernels/complex/parts.hpp"

#include <bit>

#include "tests/gpukernels/movement.hpp"

namespace gpuruntime {
namespace {

using gpucommon::ComplexOf;
using test::allIdentical;
using test::DeviceArray;
using test::expectMoves;

constexpr size_t n = 1000;

template <class T>
auto* asComplex(T* parts) {
  using Complex = ComplexOf<std::remove_const_t<T>>;
  // The constness of the parts carries over, so an input pointer stays a pointer to const.
  return reinterpret_cast<std::conditional_t<std::is_const_v<T>, Complex const, Complex>*>(parts);
}

// Copies one element from the device to the host, because the scalar operand of a kernel is passed
// by value.
template <class T>
T valueAt(T const* element) {
  T value;
  test::check(cudaMemcpy(&value, element, sizeof value, cudaMemcpyDeviceToHost));
  return value;
}

TEST(ComplexParts, ExistForTheirTypes) {
  test::expectOperators(
      10, {"ComplexifyPtrPtr", "ComplexifyPtrScalar", "ComplexifyScalarPtr", "Decomplexify", "Real", "Imag"});
  test::expectOperators(4, {"ComplexCopyPad"});
  test::expectOperators(2, {"Conj"});
}

// These tests count in parts: a complex array is a matrix of two rows.
TEST(ComplexParts, AreJoined) {
  test::LayoutPython py;
  expectMoves<RealTypes>(2 * n, py.get<long>("numbered(1000, 2).T"), []<class T>(T* out, T const* in) {
    ComplexifyPtrPtr::Invoker<T>()(nullptr, asComplex(out), in, in + n, n);
  });
  // The scalar is the element at in + 7, the eighth, so source number 8 is expected for every
  // imaginary part.
  expectMoves<RealTypes>(n, py.get<long>("[numbered(1000), [8] * 1000]"), []<class T>(T* out, T const* in) {
    ComplexifyPtrScalar::Invoker<T>()(nullptr, asComplex(out), in, valueAt(in + 7), n);
  });
  expectMoves<RealTypes>(n, py.get<long>("[[8] * 1000, numbered(1000)]"), []<class T>(T* out, T const* in) {
    ComplexifyScalarPtr::Invoker<T>()(nullptr, asComplex(out), valueAt(in + 7), in, n);
  });
}

TEST(ComplexParts, AreSplit) {
  test::LayoutPython py;
  auto const apart = py.get<long>("numbered(2, 1000).T");
  expectMoves<RealTypes>(2 * n, apart, []<class T>(T* out, T const* in) {
    Decomplexify::Invoker<ComplexOf<T>>()(nullptr, out, out + n, asComplex(in), n);
  });
  expectMoves<RealTypes>(2 * n, apart, []<class T>(T* out, T const* in) {
    Real::Invoker<ComplexOf<T>>()(nullptr, out, asComplex(in), n);
    Imag::Invoker<ComplexOf<T>>()(nullptr, out + n, asComplex(in), n);
  });
}

TEST(ComplexCopyPad, PadsAndClips) {
  test::LayoutPython py;
  // The added layer on the first axis is the imaginary part of a real input. The 30 by 20 matrix
  // grows by 70 rows and 5 columns to 100 by 25.
  expectMoves<FloatRealTypes>(30 * 20, py.get<long>("np.pad(numbered(1, 30, 20), [(0, 1), (0, 70), (0, 5)])"),
                              []<class T>(T* out, T const* in) {
                                ComplexCopyPad::Invoker<T>()(nullptr, asComplex(out), 100, 25, in, 30, 20);
                              });
  // Rows are clipped from 30 to 7 while columns are padded from 20 to 21, both in one call.
  expectMoves<FloatRealTypes>(
      2 * 30 * 20, py.get<long>("np.pad(numbered(2, 30, 20)[:, :7], [(0, 0), (0, 0), (0, 1)])"),
      []<class T>(T* out, T const* in) {
        ComplexCopyPad::Invoker<ComplexOf<T>>()(nullptr, asComplex(out), 7, 21, asComplex(in), 30, 20);
      });
}

TEST(Conj, FlipsTheSignBit) {
  DeviceArray<double2> const z{{1, 0}, {-2, -3}};
  Conj::Invoker<double2>()(nullptr, z.data(), z.data(), 2);
  EXPECT_TRUE(allIdentical(z.read(), {{1, -0.0}, {-2, 3}}));

  // Only the top bit may change: 0x7FC01234 becomes 0xFFC01234 and keeps its payload. The bits are
  // compared because a NaN equals nothing, not even itself.
  DeviceArray<float2> const nan{float2{1, std::bit_cast<float>(0x7FC01234u)}};
  Conj::Invoker<float2>()(nullptr, nan.data(), nan.data(), 1);
  EXPECT_EQ(std::bit_cast<unsigned>(nan.read()[0].y), 0xFFC01234u);
}

}  // namespace
}  // namespace gpuruntime
