/*
 * Converts boundary values between element types and compares the results with a Python model that
 * computes integers in exact fractions. Each pair of types is converted twice, once into a plain
 * array and once into a block inside a larger one, whose other elements must stay untouched. The
 * templates only supply typed entry points and type descriptions, and one shared check does the
 * work through them. The casts to logical have tests of their own, which also follow the error
 * flag that a NaN raises.
 */
#include "gpukernels/elmath/cast.hpp"

#include "gpukernels/util/error_codes.hpp"
#include "gpukernels/util/traits.hpp"
#include "tests/gpukernels/support.hpp"

namespace gpuruntime {
namespace {

using test::allIdentical;
using test::DeviceArray;

// samples(type) gives awkward values, with a column for each element and a row for each part. converted()
// applies the rules in exact arithmetic.
constexpr char const* reference = R"(
  from fractions import Fraction
  np.seterr(all='ignore')
  edges = [sign * 2**bits + step for bits in (0, 7, 8, 15, 16, 24, 31, 32, 53, 63, 64) for sign in (1, -1) for step in (-1, 0, 1)]

  def samples(kind, parts):
      if kind == 'b1': values = np.array([0, 1, 2, 255], 'u1')
      elif kind[0] == 'f': values = np.array(edges + [np.nan, np.inf, -np.inf, -0.0, 0.49, 2.5, -2.5, 255.5, 1e300, 1e-300], float).astype(kind)
      else: values = np.array([v for v in edges if np.iinfo(kind).min <= v <= np.iinfo(kind).max], kind)
      return np.array([values, values[::-1]][:parts])

  def to_integer(value, limits):
      if value != value: return 0
      exact = Fraction(min(max(value, limits.min), limits.max))
      return int(exact + Fraction(1 if exact > 0 else -1, 2))

  def converted(values, source, kind, parts):
      if source == 'b1': values = np.minimum(values, 1)
      result = np.zeros((parts, values.shape[1]), kind)
      result[:len(values)] = values.astype(kind) if kind[0] == 'f' else np.array([[to_integer(v, np.iinfo(kind)) for v in row] for row in values.tolist()], kind)
      return result

  def in_window(elements, size):
      result = np.full(size * elements[:, 0].nbytes, 0xA5, 'u1').view(elements.dtype).reshape(-1, size, order='F')
      i = np.arange(elements.shape[1])
      result[:, 6 + i % 3 + i // 3 * 5] = elements
      return result

  def same(raw, expected):
      actual, expected = raw.view(expected.dtype), expected.ravel('F')
      return np.array_equal(actual, expected, equal_nan=True) and (np.signbit(actual) == np.signbit(expected)).all()
)";

struct ElementType {
  // A function that returns the NumPy name of one component. Complex types differ from real ones
  // only in having two parts.
  std::string (*part)();
  size_t parts, size;

  std::string arguments() const { return "'" + part() + "', " + std::to_string(parts); }
};

template <class T>
constexpr ElementType typeOf{test::Dtype<gpucommon::ComponentOf<T>>::name, gpucommon::isComplex<T> ? 2 : 1,
                             sizeof(T)};

// A pair of types with its two operations, behind plain pointers so that the check is compiled once.
struct Conversion {
  ElementType to, from;
  void (*convert)(size_t n, void* whole, void* window, void const* in);
};

template <class Out, class In>
void convert(size_t n, void* whole, void* window, void const* in) {
  using Whole = std::conditional_t<gpucommon::isComplex<Out>, CastToComplex, CastToReal>;
  using Block = std::conditional_t<gpucommon::isComplex<Out>, CastBlockToComplex, CastBlockToReal>;
  typename Whole::template Invoker<Out, In>()(nullptr, n, static_cast<Out*>(whole),
                                              static_cast<In const*>(in));
  // The block starts at element 6, has 3 rows, and its columns lie 5 apart: elements 0 to 2 go to
  // 6, 7 and 8, and element 3 goes to 11. These numbers must agree with in_window().
  typename Block::template Invoker<Out, In>()(nullptr, n, static_cast<Out*>(window),
                                              static_cast<In const*>(in), 6, 5, 3);
}

// Expects the functions of `reference` to be defined in the interpreter already.
void check(test::Python& py, Conversion const& conversion, size_t repeats = 1) {
  auto const& [to, from, convert] = conversion;
  SCOPED_TRACE(from.arguments() + " to " + to.arguments());
  py.run("source = np.tile(samples(" + from.arguments() + "), " + std::to_string(repeats) + ")");
  py.run("expected = converted(source, '" + from.part() + "', " + to.arguments() + ")");
  // Column order puts the two parts of a complex element side by side, as they lie in device
  // memory.
  DeviceArray<unsigned char> const in(py.get<unsigned char>("source.ravel('F').view('u1')"));
  // Three elements take 5 places, so 2 * n + 10 leaves room for the offset and a margin behind the
  // block.
  size_t const n = in.size() / from.size, windowSize = 2 * n + 10;
  DeviceArray<unsigned char> const whole(n * to.size), window(windowSize * to.size);
  convert(n, whole.data(), window.data(), in.data());
  py.set("whole", whole.read());
  py.set("window", window.read());
  EXPECT_TRUE(py.scalar<bool>("same(whole, expected)"));
  // The gaps are compared as well: they must still hold the byte pattern with which in_window()
  // fills them.
  EXPECT_TRUE(py.scalar<bool>("same(window, in_window(expected, " + std::to_string(windowSize) + "))"));
}

template <class Out, class In>
constexpr Conversion conversion{typeOf<Out>, typeOf<In>, convert<Out, In>};

template <class Out, class... Ins>
void checkSources(test::Python& py, TypeList<Ins...>) {
  static constexpr Conversion conversions[] = {conversion<Out, Ins>...};
  for (Conversion const& each : conversions) check(py, each);
}

template <class... Outs, class Sources>
void checkPairs(test::Python& py, TypeList<Outs...>, Sources sources) {
  (checkSources<Outs>(py, sources), ...);
}

// The counts are products of outputs and inputs: 10 real types from 11 real and logical ones, and
// 10 complex types from all 21.
TEST(Cast, ExistsForItsPairs) {
  test::expectOperators(110, {"CastToReal", "CastBlockToReal"});
  test::expectOperators(210, {"CastToComplex", "CastBlockToComplex"});
  test::expectOperators(10, {"CastToBool"});
  test::expectOperators(20, {"CastToBoolAllowNaN"});
}

// Integers are rounded with halves away from zero, so 2.5 gives 3 and -2.5 gives -3. Values out of
// range saturate, so 257 gives 255 in an unsigned byte, and NaN gives 0. A real source leaves the
// imaginary part zero.
TEST(Cast, RoundsAndSaturatesForEveryPair) {
  test::Python py;
  py.run(reference);
  checkPairs(py, RealTypes{}, RealAndLogicalTypes{});
  checkPairs(py, ComplexTypes{}, AllTypes{});
  test::onEveryGrid([&] {
    // Twenty copies of the 76 floating samples make 1520 elements, so the grids have more to
    // divide.
    check(py, conversion<int, double>, 20);
    check(py, conversion<short2, float2>, 20);
  });
}

// The pack is empty for CastToBool and holds the value for NaN for the other operation.
template <class Operation, class T, class... NaNValue>
test::HostVector<bool> toBool(std::vector<T> const& values, NaNValue... nanValue) {
  DeviceArray<T> const in(values);
  DeviceArray<bool> const out(in.size());
  typename Operation::template Invoker<T>()(nullptr, in.size(), out.data(), in.data(), nanValue...);
  return out.read();
}

TEST(CastToBool, ReportsNaNUntilTheNextCall) {
  std::vector<double> values(2000, -0.0);
  // All three count as true, even the subnormal 1e-320, while the negative zeros before them are
  // false.
  values.insert(values.end(), {NAN, -INFINITY, 1e-320});
  test::HostVector<bool> expected(2000, 0);
  expected.resize(2003, 1);
  test::onEveryGrid([&] {
    EXPECT_TRUE(allIdentical(toBool<CastToBool>(values), expected));
    // Each query uses a new object, so the flag cannot live in the object that did the cast.
    EXPECT_EQ(CastToBool().getErrorFlag(nullptr), gpucommon::PtxError::NaNToLogical);
    // Even a cast of no elements must clear the flag of the call before.
    toBool<CastToBool, double>({});
    EXPECT_EQ(CastToBool().getErrorFlag(nullptr), gpucommon::PtxError::NoError);
    EXPECT_TRUE(allIdentical(toBool<CastToBoolAllowNaN>(values, true), expected));
    EXPECT_EQ(CastToBool().getErrorFlag(nullptr), gpucommon::PtxError::NoError);
  });
}

TEST(CastToBool, IsTrueUnlessZero) {
  test::forEachType(RealTypes{}, []<class T>() {
    // For integers this is a single high bit, such as 64 in a signed byte or 2^30 in an int, so a
    // cast that kept only the low byte of a wide type would give false.
    constexpr T high = std::numeric_limits<T>::max() / 2 + 1;
    using Complex = gpucommon::ComplexOf<T>;
    EXPECT_TRUE(allIdentical(toBool<CastToBool, T>({0, high}), {0, 1}));
    EXPECT_TRUE(allIdentical(toBool<CastToBoolAllowNaN, T>({0, high}, false), {0, 1}));
    EXPECT_TRUE(
        allIdentical(toBool<CastToBoolAllowNaN, Complex>({{0, 0}, {0, high}, {1, 0}}, false), {0, 1, 1}));
  });
}

// A NaN in either part decides the result, even if the other part is nonzero.
TEST(CastToBoolAllowNaN, GivesTheCallersValueForNaN) {
  for (bool const nanValue : {false, true}) {
    EXPECT_TRUE(allIdentical(toBool<CastToBoolAllowNaN, float>({NAN}, nanValue), {nanValue}));
    EXPECT_TRUE(allIdentical(toBool<CastToBoolAllowNaN, double2>({{1, NAN}, {NAN, 0}}, nanValue),
                             {nanValue, nanValue}));
  }
}

}  // namespace
}  // namespace gpuruntime
