#include "gpukernels/build/random.hpp"

#include <algorithm>

#include "gpukernels/build/random_conversions.hpp"
#include "gpukernels/build/random_counter_based.hpp"
#include "gpukernels/build/random_mrg32k3a.hpp"
#include "gpukernels/launcher/fixed_block.hpp"
#include "gpukernels/util/device_properties.hpp"
#include "gpukernels/util/host_device_math.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {

using namespace gpucommon::hostDeviceMath;
using namespace gpucommon::rand;

namespace rand {

enum class GridOptimizationType {
  CoalescedWrites,     // a few samples for each thread, where a place in the stream is cheap to reach
  ConsecutiveSamples,  // one long run for each thread, where it is not
};

template <class Generator>
struct LaunchPolicy {
  static constexpr GridOptimizationType GridOptimization = GridOptimizationType::CoalescedWrites;
};

template <>
struct LaunchPolicy<MRG32K3AGenerator> {
  static constexpr GridOptimizationType GridOptimization = GridOptimizationType::ConsecutiveSamples;
};

}  // namespace rand

VX_CONSTANT_SYMBOL unsigned RNGInitialState[ThreeFry4x64Generator::stateWords];

namespace {

using Block = cuda::Block<cuda::Fixed1DBlockIterator>;

constexpr unsigned blockSize = 64;
constexpr unsigned shortRun = 8;

template <class Generator>
constexpr bool coalescesWrites =
    rand::LaunchPolicy<Generator>::GridOptimization == rand::GridOptimizationType::CoalescedWrites;

template <class T>
struct StagedRuns {
  T runs[blockSize][shortRun + 1];  // The spare element spreads the runs over the memory banks.
};

// Each thread makes a short run in shared memory. Then neighbouring threads write neighbouring elements.
template <class Generator, class T, class Conversion>
VX_DEVICE void randCoalescedWrites(Block const& block, T* out, Conversion const& convert, size_t n) {
  static_assert(shortRun % Generator::samplesPerBlock == 0);
  size_t const start = block.blockIndex * blockSize * shortRun;
  if (start >= n) return;
  size_t const count = std::min(n - start, size_t{blockSize * shortRun});
  auto& runs = block.shared<StagedRuns<T>>().runs;

  block.threads(ceiledIntegerDivision(count, shortRun), [&](unsigned t) {
    size_t const first = t * shortRun;
    Generator generator(RNGInitialState, (start + first) / Generator::samplesPerBlock);
    generator.sampleAndAdvanceRange(runs[t], std::min(count - first, size_t{shortRun}), convert);
  });
  block.barrier();
  for (size_t done = 0; done < count; done += blockSize) {
    block.threads(count - done, [&](unsigned t) {
      size_t const i = done + t;
      out[start + i] = runs[i / shortRun][i % shortRun];
    });
  }
}

template <class Generator, class T, class Conversion>
VX_DEVICE void randConsecutiveSamples(Block const& block, T* out, Conversion const& convert, size_t items,
                                      size_t n) {
  block.threads([&](unsigned t) {
    // The runs of numThreads threads cover n, so this also stops the threads of spare blocks.
    size_t const start = (block.blockIndex * blockSize + t) * items;
    if (start >= n) return;
    Generator generator;
    generator.setState(RNGInitialState);
    generator.skip(start);
    size_t const end = std::min(start + items, n);
    VX_NO_UNROLL
    for (size_t i = start; i < end; ++i) out[i] = convert(generator.sample());
  });
}

template <class Generator, class T, class Conversion>
VX_DEVICE void randCommonDispatch(Block const& block, T* out, Conversion const& convert,
                                  [[maybe_unused]] size_t items, size_t n) {
  if constexpr (coalescesWrites<Generator>) {
    randCoalescedWrites<Generator>(block, out, convert, n);
  } else {
    randConsecutiveSamples<Generator>(block, out, convert, items, n);
  }
}

template <class Generator, class T>
struct RandKernel {
  static VX_DEVICE void apply(Block const& block, size_t items, size_t n, T* out) {
    randCommonDispatch<Generator>(block, out, RandConversion<T>{}, items, n);
  }
};

template <class Generator, class T>
struct RandiKernel {
  static VX_DEVICE void apply(Block const& block, size_t items, size_t n, T* out, double lo, double hi) {
    randCommonDispatch<Generator>(block, out, RandIConversion<T>{lo, hi - lo + 1}, items, n);
  }
};

template <class Generator, class T, class Conversion>
struct RandnKernel {
  static VX_DEVICE void apply(Block const& block, size_t items, size_t n, T* out) {
    randCommonDispatch<Generator>(block, out, Conversion{}, items, n);
  }
};

struct LaunchShape {
  size_t numThreads, itemsPerThread;
};

template <class Generator>
LaunchShape chooseShape(size_t n) {
  if constexpr (coalescesWrites<Generator>) {
    return {ceiledIntegerDivision(n, shortRun), shortRun};
  } else {
    CUDADeviceProperties const& device = util::getCurrentDeviceProperties();
    size_t const blocksPerMultiprocessor = device.major < 3 ? 6 : 12;
    size_t const numThreads = blocksPerMultiprocessor * device.multiProcessorCount * blockSize;
    return {numThreads, roundIntegerUpToMultipleOf(ceiledIntegerDivision(n, numThreads), shortRun)};
  }
}

template <class Generator, class Kernel, class... Args>
void generate(cudaStream_t stream, unsigned const* state, size_t n, Args... args) {
  LaunchShape const shape = chooseShape<Generator>(n);
  size_t const stateBytes = Generator::stateWords * sizeof *state;
  if (cudaMemcpyToSymbolAsync(RNGInitialState, state, stateBytes, 0, cudaMemcpyHostToDevice, stream) !=
      cudaSuccess)
    return;
  fixed1dblock::launchWithDeviceFunctor<Kernel>(stream, shape.numThreads, blockSize, shape.itemsPerThread, n,
                                                args...);
}

}  // namespace

template <class Generator>
template <class T>
void Rand<Generator>::Invoker<T>::operator()(cudaStream_t stream, T* out, unsigned* state, size_t n) const {
  generate<Generator, RandKernel<Generator, T>>(stream, state, n, out);
}

template <class Generator>
template <class T>
void RandI<Generator>::Invoker<T>::operator()(cudaStream_t stream, T* out, unsigned* state, double lo,
                                              double hi, size_t n) const {
  generate<Generator, RandiKernel<Generator, T>>(stream, state, n, out, lo, hi);
}

template <class Generator>
template <class T>
void RandNInversion<Generator>::Invoker<T>::operator()(cudaStream_t stream, T* out, unsigned* state,
                                                       size_t n) const {
  generate<Generator, RandnKernel<Generator, T, NormalConversionInversion<T>>>(stream, state, n, out);
}

template <class Generator>
template <class T>
void RandNBoxMuller<Generator>::Invoker<T>::operator()(cudaStream_t stream, T* out, unsigned* state,
                                                       size_t n) const {
  generate<Generator, RandnKernel<Generator, T, NormalConversionBoxMuller<T>>>(stream, state, n, out);
}

VX_INSTANTIATE(Rand<MRG32K3AGenerator>, VX_FLOAT_REAL_TYPES)
VX_INSTANTIATE(Rand<Philox4x32Generator>, VX_FLOAT_REAL_TYPES)
VX_INSTANTIATE(Rand<ThreeFry4x64Generator>, VX_FLOAT_REAL_TYPES)
VX_INSTANTIATE(RandI<MRG32K3AGenerator>, VX_REAL_TYPES)
VX_INSTANTIATE(RandI<Philox4x32Generator>, VX_REAL_TYPES)
VX_INSTANTIATE(RandI<ThreeFry4x64Generator>, VX_REAL_TYPES)
VX_INSTANTIATE(RandNInversion<MRG32K3AGenerator>, VX_FLOAT_REAL_TYPES)
VX_INSTANTIATE(RandNInversion<Philox4x32Generator>, VX_FLOAT_REAL_TYPES)
VX_INSTANTIATE(RandNInversion<ThreeFry4x64Generator>, VX_FLOAT_REAL_TYPES)
VX_INSTANTIATE(RandNBoxMuller<Philox4x32Generator>, VX_FLOAT_REAL_TYPES)
VX_INSTANTIATE(RandNBoxMuller<ThreeFry4x64Generator>, VX_FLOAT_REAL_TYPES)

}  // namespace gpuruntime
