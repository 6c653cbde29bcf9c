#include "gpukernels/filter/iir.hpp"

#include <algorithm>

#include "gpukernels/filter/plain_arithmetic.hpp"
#include "gpukernels/launcher/fixed_block.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {
namespace iirfilter {
namespace {

using namespace gpucommon::plain;

// A thread has one signal: x counts the signals of a page, and y the pages.
using Block = cuda::Block<cuda::Fixed2DBlockIterator>;
constexpr unsigned signalsPerBlock = 64;

// Interleaved signals take turns after this many samples, so that the CPU device finds them in its cache.
constexpr size_t samplesPerTurn = 4;

template <class T>
struct Arguments {
  T* y;
  T* zf;
  T const* b;
  T const* a;
  T const* x;
  T const* zi;
  size_t nb, na, length, stride;
  bool sharedInitialState;
};

template <class T>
VX_DEVICE T inverse(T value) {
  if constexpr (gpucommon::isComplex<T>) {
    // Scaled so that the squares stay in range.
    auto const scale = 1 / (std::abs(value.x) + std::abs(value.y));
    auto const c = value.x * scale;
    auto const d = value.y * scale;
    auto const q = 1 / (c * c + d * d);
    return {scale * c * q, -scale * d * q};
  } else {
    return 1 / value;
  }
}

template <class T, unsigned order>
struct IIRFilterKernel {
  struct Coefficients {
    T b[order + 1], a[order + 1];
  };

  struct State {
    T z[order];
  };

  static VX_DEVICE void apply(Block const& block, Arguments<T> const& args) {
    size_t const firstSignal = block.blockX * signalsPerBlock;
    if (firstSignal >= block.nx || block.blockY >= block.ny) return;
    size_t const numSignals = block.nx - firstSignal;
    size_t const signalsBeforePage = block.blockY * block.nx;
    size_t const firstState = signalsBeforePage + firstSignal;

    auto& coefficients = block.shared<Coefficients>();
    block.threads(order + 1, [&](unsigned k) { normalise(coefficients, k, args); });
    block.barrier();

    cuda::PerThread<State> states;
    block.threads(numSignals, [&](unsigned t) { states[t] = initialState(firstState + t, args); });

    bool const contiguous = args.stride == 1;
    size_t const signalStride = contiguous ? args.length : 1;
    size_t const turn = contiguous ? args.length : samplesPerTurn;
    for (size_t done = 0; done < args.length; done += turn) {
      size_t const start = signalsBeforePage * args.length + firstSignal * signalStride + done * args.stride;
      size_t const count = std::min(turn, args.length - done);
      block.threads(numSignals, [&](unsigned t) {
        states[t] = filterRun(coefficients, states[t], start + t * signalStride, count, args);
      });
    }

    if (args.zf) block.threads(numSignals, [&](unsigned t) { storeState(states[t], firstState + t, args); });
    block.barrier();
  }

  static VX_DEVICE void normalise(Coefficients& coefficients, unsigned k, Arguments<T> const& args) {
    T const factor = inverse(args.a[0]);
    coefficients.b[k] = k < args.nb ? multiply(args.b[k], factor) : T{};
    coefficients.a[k] = k < args.na ? multiply(args.a[k], factor) : T{};
  }

  static VX_DEVICE State initialState(size_t signal, Arguments<T> const& args) {
    State state{};
    if (!args.zi) return state;
    T const* const zi = args.sharedInitialState ? args.zi : args.zi + signal * order;
    VX_UNROLL
    for (unsigned k = 0; k < order; ++k) state.z[k] = zi[k];
    return state;
  }

  static VX_DEVICE void storeState(State const& state, size_t signal, Arguments<T> const& args) {
    VX_UNROLL
    for (unsigned k = 0; k < order; ++k) args.zf[signal * order + k] = state.z[k];
  }

  // Filters `count` samples from `offset` on, and returns the state after them.
  static VX_DEVICE State filterRun(Coefficients const& c, State state, size_t offset, size_t count,
                                   Arguments<T> const& args) {
    auto& z = state.z;
    VX_NO_UNROLL
    for (; count > 0; --count, offset += args.stride) {
      T const x = args.x[offset];
      T const y = multiplyAdd(c.b[0], x, z[0]);
      VX_UNROLL
      for (unsigned k = 1; k < order; ++k)
        z[k - 1] = subtract(multiplyAdd(c.b[k], x, z[k]), multiply(c.a[k], y));
      z[order - 1] = subtract(multiply(c.b[order], x), multiply(c.a[order], y));
      args.y[offset] = y;
    }
    return state;
  }
};

}  // namespace
}  // namespace iirfilter

template <class T, class Order>
void IIRFilter::Invoker<T, Order>::operator()(cudaStream_t stream, T* y, T* zf, T const* b, T const* a,
                                              T const* x, T const* zi, unsigned nb, unsigned na,
                                              unsigned length, unsigned numSignals, unsigned stride,
                                              unsigned numPages, unsigned sharedInitialState) const {
  using namespace iirfilter;
  Arguments<T> const args{y, zf, b, a, x, zi, nb, na, length, stride, sharedInitialState != 0};
  fixed2dblock::launchWithDeviceFunctor<IIRFilterKernel<T, Order::value>>(stream, numSignals, numPages,
                                                                          signalsPerBlock, 1, args);
}

// clang-format off
VX_INSTANTIATE(IIRFilter, VX_FLOAT_TYPES,
               (FilterOrder<1>)(FilterOrder<2>)(FilterOrder<3>)(FilterOrder<4>)(FilterOrder<5>)
               (FilterOrder<6>)(FilterOrder<7>)(FilterOrder<8>)(FilterOrder<9>)(FilterOrder<10>))
// clang-format on

}  // namespace gpuruntime
