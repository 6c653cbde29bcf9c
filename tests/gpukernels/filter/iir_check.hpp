// Compares a filter with SciPy's.

#pragma once

#include "gpukernels/filter/iir.hpp"
#include "tests/gpukernels/numeric.hpp"

namespace test {

// The Python script picks its initial state from a list by these values, so their order must match
// that list.
enum class InitialState { None, Shared, Own };

// Interleaved signals lie side by side, so successive samples of one signal are `signals` elements
// apart; otherwise they are adjacent.
struct FilterCase {
  unsigned nb, na, length, signals, pages;
  bool interleaved;
  InitialState initial;
};

template <class T>
using Filter = void (*)(T* y, T* zf, T const* b, T const* a, T const* x, T const* zi, FilterCase const&);

// The order is a template argument of the operator, so each order needs its own instance; this
// wrapper gives them all the signature of Filter.
template <class T, int order>
void filterOfOrder(T* y, T* zf, T const* b, T const* a, T const* x, T const* zi, FilterCase const& c) {
  gpuruntime::IIRFilter::Invoker<T, gpuruntime::FilterOrder<order>>()(
      nullptr, y, zf, b, a, x, zi, c.nb, c.na, c.length, c.signals, c.interleaved ? c.signals : 1, c.pages,
      c.initial == InitialState::Shared ? 256 : 0);
}

template <class T>
void checkFilter(Filter<T> filter, unsigned order, FilterCase const& c) {
  SCOPED_TRACE("order " + std::to_string(order));
  Python py;
  py.set("sizes", std::vector<int>{int(order), int(c.length), int(c.signals), int(c.pages), c.interleaved,
                                   int(c.initial)});
  DeviceArray<T> const b(setRandom<T>(py, "b", c.nb));
  DeviceArray<T> const x(setRandom<T>(py, "x", c.length * c.signals * c.pages));
  // The states are drawn even for None, since their size also sets that of zf; the script then
  // multiplies them by zero for SciPy.
  DeviceArray<T> const zi(setRandom<T>(py, "zi", order * c.signals * c.pages));
  setRandom<T>(py, "a", c.na);
  // SciPy gets exactly order + 1 coefficients: for order 3, two are padded with zeros to four and
  // nine are cut to four. swapped puts time on the first axis for lfilter, and a shared state is
  // the first signal's, spread over all signals and pages.
  py.run(R"(
    from scipy.signal import lfilter
    order, length, signals, pages, interleaved, initial = sizes.tolist()
    a[0] *= 128  # for a stable filter
    def fitted(c): return np.pad(c, (0, order + 1))[:order + 1]
    def swapped(v): return v.swapaxes(0, 1) if interleaved else v
    x = swapped(x.reshape((signals, length, pages) if interleaved else (length, signals, pages), order='F'))
    zi = zi.reshape(order, signals, pages, order='F')
    zi = [0 * zi, 0 * zi + zi[:, :1, :1], zi][initial]
    y, zf = lfilter(fitted(b), fitted(a), x, axis=0, zi=zi)
    def error(actual, wanted): return abs(actual - wanted.ravel('F')).max() / abs(wanted).max()
  )");
  // The script scales a[0], so the device must get the coefficients as they stand afterwards.
  DeviceArray<T> const a(py.get<T>("a"));

  onEveryGrid([&] {
    DeviceArray<T> const y(x.size()), zf(zi.size());
    filter(y.data(), zf.data(), b.data(), a.data(), x.data(),
           c.initial == InitialState::None ? nullptr : zi.data(), c);
    py.set("ourY", y.read());
    py.set("ourZf", zf.read());
    // The error is relative to the largest wanted magnitude, not to each element, so small outputs
    // may be off by more in proportion.
    double const tolerance = 32 * std::numeric_limits<gpucommon::ComponentOf<T>>::epsilon();
    // Swapping y back restores the memory layout of the device's output before the two are
    // compared.
    EXPECT_LE(py.scalar<double>("error(ourY, swapped(y))"), tolerance);
    EXPECT_LE(py.scalar<double>("error(ourZf, zf)"), tolerance);
  });
}

}  // namespace test
