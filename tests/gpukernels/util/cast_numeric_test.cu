#include "gpukernels/util/cast_numeric.hpp"

#include <algorithm>

#include "gpukernels/launcher/elementwise.hpp"
#include "platform/device/access.hpp"
#include "tests/gpukernels/support.hpp"

namespace gpuruntime {
namespace {

using test::HostVector;

template <class Out, class In>
struct Cast {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, Out* out, In const* in) {
    if (it.isInside()) out[it.index] = gpucommon::castNumeric<Out>(device::load(in + it.index));
  }
};

template <class Out, class In>
HostVector<Out> convert(HostVector<In> const& values) {
  test::DeviceArray<In> const in(values);
  test::DeviceArray<Out> const out(values.size());
  elementwise::launchWithDeviceFunctor<Cast<Out, In>>(nullptr, in.size(), out.data(), in.data());
  return out.read();
}

// Every value of a narrow type; of a wide one, those around each power of two and each rounding tie.
template <class T>
HostVector<T> sources() {
  HostVector<T> values;
  if constexpr (sizeof(T) <= 2) {
    for (int i = 0; i < 1 << 8 * sizeof(T); ++i)
      values.push_back(static_cast<typename HostVector<T>::value_type>(i));
  } else if constexpr (std::is_integral_v<T>) {
    for (int bit = 0; bit < 64; ++bit) {
      unsigned long long const power = 1ull << bit;
      for (auto const centre : {power, power + (power >> 24), power + (power >> 53)}) {
        for (auto const v : {centre - 1, centre, centre + 1}) values.insert(values.end(), {T(v), T(0 - v)});
      }
    }
  } else {
    using Limits = std::numeric_limits<T>;
    values = {0, -T{0}, NAN, -NAN, INFINITY, -INFINITY, Limits::max(), Limits::denorm_min(), T(1e-40)};
    for (int bit = -1; bit <= 65; ++bit) {
      for (T const offset : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
        T const centre = std::ldexp(T{1}, bit) + offset;
        for (T const v : {std::nextafter(centre, T{0}), centre, std::nextafter(centre, Limits::max())}) {
          values.insert(values.end(), {v, -v});
        }
      }
    }
  }
  return values;
}

// The reference works in a type that holds every value of every element type exactly.
using Exact = long double;
static_assert(std::numeric_limits<Exact>::digits >= 64);

template <class Out>
Out reference(Exact x) {
  if constexpr (std::is_floating_point_v<Out>) {
    return static_cast<Out>(x);
  } else {
    using Limits = std::numeric_limits<Out>;
    return std::isnan(x) ? 0
                         : static_cast<Out>(std::clamp<Exact>(std::round(x), Limits::min(), Limits::max()));
  }
}

TEST(CastNumeric, AgreesWithExactArithmeticForEveryPair) {
  test::forEachType(RealAndLogicalTypes{}, []<class In>() {
    HostVector<In> const values = sources<In>();
    std::vector<Exact> exact;
    for (auto const value : values) exact.push_back(static_cast<In>(value));
    test::forEachType(RealTypes{}, [&]<class Out>() {
      std::vector<Out> expected(exact.size());
      std::transform(exact.data(), exact.data() + exact.size(), expected.data(), reference<Out>);
      EXPECT_TRUE(test::allIdentical(convert<Out, In>(values), expected));
    });
  });
}

TEST(CastNumeric, ConvertsComplexAndLogicalValues) {
  EXPECT_EQ((convert<char2, double2>({{-2.5, 300}})), (std::vector<char2>{{-3, 127}}));
  EXPECT_EQ((convert<float2, bool>({2, 0})), (std::vector<float2>{{1, 0}, {0, 0}}));
  EXPECT_EQ((convert<bool, double2>({{-0.0, 0}, {0, 0.1}, {NAN, 0}})), (HostVector<bool>{0, 1, 1}));
}

}  // namespace
}  // namespace gpuruntime
