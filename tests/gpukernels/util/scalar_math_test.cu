#include "gpukernels/util/scalar_math.hpp"

#include "gpukernels/launcher/elementwise.hpp"
#include "tests/gpukernels/support.hpp"

namespace gpuruntime {
namespace {

namespace math = gpucommon::scalarmath;

enum Function { Power, Times, Reciprocal, Log, Exp, ComplexPower };

template <class T>
struct Evaluate {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, Function function, T* left,
                              T const* right) {
    if (!it.isInside()) return;
    T& a = left[it.index];
    T const b = right[it.index];
    switch (function) {
      case Power: a = {math::power(a.x, b.x), 0}; break;
      case Times: a = math::ctimes(a, b); break;
      case Reciprocal: a = math::reciprocal(a); break;
      case Log: a = math::clog(a); break;
      case Exp: a = math::cexp(a); break;
      case ComplexPower: a = math::cdotexp(a, b); break;
    }
  }
};

template <class T>
std::vector<T> evaluate(Function function, std::vector<T> const& a, std::vector<T> const& b) {
  test::DeviceArray<T> const left(a), right(b);
  elementwise::launchWithDeviceFunctor<Evaluate<T>>(nullptr, a.size(), function, left.data(), right.data());
  return left.read();
}

TEST(ScalarMath, HandlesSpecialValues) {
  constexpr double inf = INFINITY, nan = NAN;
  struct Case {
    Function function;
    double2 a, b, expected;
  };
  Case const cases[] = {
      {Power, {-2, 0}, {3, 0}, {-8, 0}},
      {Power, {-2, 0}, {0.5, 0}, {nan, 0}},
      {Power, {-3, 0}, {0x1p32, 0}, {inf, 0}},
      {Power, {-2, 0}, {inf, 0}, {-inf, 0}},
      {Power, {-1, 0}, {-2147483649, 0}, {-1, 0}},
      {Power, {-1, 0}, {-2147483650, 0}, {1, 0}},
      {Power, {10, 0}, {-1, 0}, {0.1, 0}},
      {Power, {10, 0}, {-310, 0}, {0, 0}},
      {Power, {nan, 0}, {0, 0}, {1, 0}},
      {Power, {1, 0}, {nan, 0}, {1, 0}},
      {Times, {2, -0.0}, {3, 0}, {6, -0.0}},
      {Times, {1e200, 1e200}, {1e200, 1e200}, {0, inf}},
      {Times, {inf, 0}, {0, 1}, {0, inf}},
      {Times, {0, -1}, {inf, 0}, {0, -inf}},
      {Times, {inf, 1}, {nan, 0}, {nan, nan}},
      {Reciprocal, {0, 2}, {}, {0, -0.5}},
      {Reciprocal, {-1, 1}, {}, {-0.5, -0.5}},
      {Reciprocal, {nan, 1}, {}, {nan, nan}},
      {Exp, {800, 0}, {}, {inf, 0}},
      {Exp, {-inf, inf}, {}, {0, 0}},
      {Exp, {-inf, nan}, {}, {nan, nan}},
      {Exp, {1, inf}, {}, {nan, nan}},
      {ComplexPower, {10, 0}, {2, 0}, {100, 0}},
      {ComplexPower, {10, 0}, {-1, 0}, {0.1, 0}},
      {ComplexPower, {1, 1}, {5, 0}, {-4, -4}},
      {ComplexPower, {4, 0}, {0.5, 0}, {2, 0}},
      {ComplexPower, {-2, 0}, {inf, 0}, {-inf, 0}},
      {ComplexPower, {inf, 3}, {0, 0}, {1, 0}},
      {ComplexPower, {1, nan}, {0, 0}, {nan, nan}},
  };
  for (auto const& [function, a, b, expected] : cases) {
    EXPECT_TRUE(test::allIdentical(evaluate<double2>(function, {a}, {b}), {expected}))
        << "function " << function << " of " << a << " and " << b;
  }
  EXPECT_NEAR(evaluate<double2>(Exp, {{710, M_PI / 3}}, {{}})[0].x, 1.117e308, 1e305);
  EXPECT_NEAR(evaluate<float2>(Exp, {{89, 1.0471976f}}, {{}})[0].x, 2.245e38, 1e35);
}

TEST(ScalarMath, AgreesWithNumPy) {
  struct Case {
    Function function;
    char const *a, *b, *expected;
    int ulps;
  };
  Case const cases[] = {
      {Power, "abs(z.real)", "w.real", "a ** b", 4},
      {Times, "z", "w", "a * b", 2},
      {Reciprocal, "z", "w", "1 / a", 3},
      {Log, "z + 4", "w", "np.log(a)", 4},
      {Exp, "z", "w", "np.exp(a)", 4},
      {ComplexPower, "z", "w", "a ** b", 16},
      {ComplexPower, "z.real", "w.real", "a ** b", 16},
      {ComplexPower, "z", "np.round(3 * w.real)", "a ** b", 16},
  };
  test::Python py;
  py.run("z, w = np.random.default_rng(1).uniform(-2, 2, (2, 2000)).view(complex)");
  test::forEachType(TypeList<double2, float2>{}, [&]<class T>() {
    for (Case const& c : cases) {
      auto const a = py.get<T>(c.a), b = py.get<T>(c.b);
      py.set("a", a);
      py.set("b", b);
      py.set("ours", evaluate(c.function, a, b));
      py.run(std::string("a, b = a.astype(np.clongdouble), b.astype(np.clongdouble); exact = ") + c.expected);
      EXPECT_LE(py.scalar<double>("np.max(abs(ours - exact) / abs(exact)) / np.finfo(ours.dtype).eps"),
                c.ulps)
          << c.expected << " for " << c.a << " and " << c.b;
    }
  });
}

}  // namespace
}  // namespace gpuruntime
