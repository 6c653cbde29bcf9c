/*
 * Compares each boundary value of one type with each of another, for all pairs of types, and
 * checks the kernel against a comparison done on the host. Samples are kept both as raw bytes for
 * the device and as long doubles for the host, so one routine without templates can serve every
 * pair. A separate test covers odd logical bytes and the end of the output.
 */
#include "gpukernels/elmath/compare.hpp"

#include <limits>

#include "gpukernels/util/traits.hpp"
#include "tests/gpukernels/support.hpp"

namespace gpuruntime {
namespace {

// An element's parts, exactly.
struct Exact {
  long double re, im;
};

// Boundary values of one element type, in a form that is the same for all types.
struct Samples {
  std::vector<Exact> values;
  std::vector<unsigned char> bytes;
  size_t width;
  bool floating;
};

template <class T>
Samples samplesOf() {
  using Part = gpucommon::ComponentOf<T>;
  using Limits = std::numeric_limits<Part>;
  std::vector<Part> parts{0, 1, Limits::max(), Limits::lowest(), static_cast<Part>(-1)};
  if constexpr (std::is_floating_point_v<Part>) {
    parts.insert(parts.end(), {-0.0, Part(0.1), 0x1p24, 0x1p53, 0x1p63, 0x1p64, Limits::denorm_min(),
                               Limits::infinity(), Limits::quiet_NaN()});
  } else {
    // These are the first integers that float and double cannot represent. In narrower types the
    // conversion keeps just the low bits, which gives 1.
    parts.insert(parts.end(), {static_cast<Part>((1LL << 24) + 1), static_cast<Part>((1LL << 53) + 1)});
  }

  Samples samples{{}, {}, sizeof(T), std::is_floating_point_v<Part>};
  auto const add = [&](Part re, Part im) {
    Part const element[] = {re, im};
    auto const bytes = reinterpret_cast<unsigned char const*>(element);
    // For a real type this copies the first part alone, and for a complex type both.
    samples.bytes.insert(samples.bytes.end(), bytes, bytes + sizeof(T));
    samples.values.push_back({static_cast<long double>(re), static_cast<long double>(im)});
  };
  for (Part const part : parts) {
    add(part, 0);
    // The second sample puts the value in the imaginary part, with a nonzero real part, so that
    // neither part can be ignored.
    if (gpucommon::isComplex<T>) add(1, part);
  }
  return samples;
}

using Compare = void (*)(size_t n, bool* out, void const* a, void const* b, bool nansEqual);

void checkEveryPair(Samples const& a, Samples const& b, Compare compare) {
  std::vector<unsigned char> left, right;
  // Each left element is repeated once for every right element, beside a full copy of the right
  // side, so output i * b.values.size() + j belongs to pair (i, j).
  for (size_t i = 0; i < a.values.size(); ++i) {
    for (size_t j = 0; j < b.values.size(); ++j)
      left.insert(left.end(), &a.bytes[i * a.width], &a.bytes[i * a.width] + a.width);
    right.insert(right.end(), b.bytes.begin(), b.bytes.end());
  }
  test::DeviceArray<unsigned char> const onLeft(left), onRight(right);
  test::DeviceArray<bool> const out(a.values.size() * b.values.size());

  for (bool const nansEqual : {false, true}) {
    auto const same = [&](long double p, long double q) {
      if (std::isnan(p) && std::isnan(q)) return nansEqual;
      // Two integers, or two floating values, are compared exactly, so 0.1 as float differs from
      // 0.1 as double. In mixed pairs both become double first: the integer 2^53 + 1 then equals
      // the double 2^53, but 2^24 + 1 still differs from the float 2^24.
      return a.floating == b.floating ? p == q : static_cast<double>(p) == static_cast<double>(q);
    };
    std::vector<unsigned char> expected;
    for (Exact const p : a.values) {
      for (Exact const q : b.values) expected.push_back(same(p.re, q.re) && same(p.im, q.im));
    }
    compare(out.size(), out.data(), onLeft.data(), onRight.data(), nansEqual);
    EXPECT_TRUE(test::allIdentical(out.read(), expected)) << "nansEqual " << nansEqual;
  }
}

// Restores the types, so that all instances share the signature of Compare.
template <class T1, class T2>
void compareAs(size_t n, bool* out, void const* a, void const* b, bool nansEqual) {
  ElementwiseCompare::Invoker<T1, T2>()(nullptr, n, out, static_cast<T1 const*>(a), static_cast<T2 const*>(b),
                                        nansEqual);
}

template <class T1, class... T2>
void checkAgainst(TypeList<T2...>) {
  Samples const others[] = {samplesOf<T2>()...};
  Compare const comparisons[] = {compareAs<T1, T2>...};
  for (size_t i = 0; i < sizeof...(T2); ++i) {
    SCOPED_TRACE("against type number " + std::to_string(i));
    checkEveryPair(samplesOf<T1>(), others[i], comparisons[i]);
  }
}

TEST(ElementwiseCompare, IsExactForEveryPairOfTypes) {
  test::forEachType(AllTypes{}, []<class T>() { checkAgainst<T>(AllTypes{}); });
  test::expectOperators(441, {"ElementwiseCompare"});
}

// Bytes 200 and 1 are both true and must compare equal. The output has one element more than is
// asked for, and that one must keep its initial byte.
TEST(ElementwiseCompare, TakesAnyLogicalByteAndStaysInsideItsOutput) {
  test::onEveryGrid([] {
    test::DeviceArray<bool> const a(test::HostVector<bool>(1000, 200)), b(test::HostVector<bool>(1000, 1)),
        out(1001);
    ElementwiseCompare::Invoker<bool, bool>()(nullptr, 1000, out.data(), a.data(), b.data(), false);
    test::HostVector<bool> expected(1000, 1);
    expected.push_back(out.unwrittenByte);
    EXPECT_EQ(out.read(), expected);
  });
}

}  // namespace
}  // namespace gpuruntime
