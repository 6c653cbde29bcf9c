// The launch schemes that give each position of an extent a thread, and choose the block themselves.
//
// A functor has `static VX_DEVICE void apply(Iterator const&, Args...)`, and gets the trailing arguments by
// value. A launcher does nothing for an empty extent. It raises UnknownCUDAError if the kernel or the device
// cannot be queried. Otherwise it returns the status of the launch, which also stays in the CUDA error state.

#pragma once

#include "gpukernels/launcher/iterators.hpp"
#include "gpukernels/util/operation.hpp"
#include "platform/device/launch.hpp"

namespace gpuruntime {

namespace detail {

// The coordinates along one axis that one call of a kernel covers.
struct Span {
  VX_DEVICE Span(size_t blockStart, device::ThreadRange threads, size_t extent)
      : begin(blockStart + threads.begin), end(begin + (threads.end - threads.begin)) {
    if (device::skipsOutsideThreads && end > extent) end = begin < extent ? extent : begin;
  }

  size_t begin, end;
};

}  // namespace detail

namespace elementwisedetail {

template <class Functor>
struct Kernel {
  template <class... Args>
  static VX_DEVICE void run(device::BlockContext const& context, Args... args) {
    device::Launch const& launch = *context.launch;
    size_t const n = launch.extent.x;
    size_t const block = launch.grid.x * context.position.y + context.position.x;
    detail::Span const span(block * launch.block.x, context.x, n);
    for (size_t i = span.begin; i != span.end; ++i) Functor::apply(cuda::ElementwiseIterator{i, n}, args...);
  }
};

VX_EXPORT cudaError_t launchKernel(device::KernelCall const& call, cudaStream_t stream, size_t n);

}  // namespace elementwisedetail

namespace elementwise2ddetail {

template <class Functor>
struct Kernel {
  template <class... Args>
  static VX_DEVICE void run(device::BlockContext const& context, Args... args) {
    device::Launch const& launch = *context.launch;
    size_t const nx = launch.extent.x, ny = launch.extent.y;
    detail::Span const xs(context.position.x * launch.block.x, context.x, nx);
    detail::Span const ys(context.position.y * launch.block.y, context.y, ny);
    for (size_t y = ys.begin; y != ys.end; ++y) {
      for (size_t x = xs.begin; x != xs.end; ++x) {
        Functor::apply(cuda::Elementwise2DIterator{x, y, nx, ny}, args...);
      }
    }
  }
};

VX_EXPORT cudaError_t launchKernel(device::KernelCall const& call, cudaStream_t stream, size_t nx, size_t ny);

}  // namespace elementwise2ddetail

namespace elementwise3ddetail {

template <class Functor>
struct Kernel {
  template <class... Args>
  static VX_DEVICE void run(device::BlockContext const& context, Args... args) {
    device::Launch const& launch = *context.launch;
    size_t const nx = launch.extent.x, ny = launch.extent.y, nz = launch.extent.z;
    detail::Span const xs(context.position.x * launch.block.x, context.x, nx);
    detail::Span const ys(context.position.y * launch.block.y, context.y, ny);
    detail::Span const zs(context.position.z * launch.block.z, context.z, nz);
    for (size_t z = zs.begin; z != zs.end; ++z) {
      for (size_t y = ys.begin; y != ys.end; ++y) {
        for (size_t x = xs.begin; x != xs.end; ++x) {
          Functor::apply(cuda::Elementwise3DIterator{x, y, z, nx, ny, nz}, args...);
        }
      }
    }
  }
};

VX_EXPORT cudaError_t launchKernel(device::KernelCall const& call, cudaStream_t stream, size_t nx, size_t ny,
                                   size_t nz);

}  // namespace elementwise3ddetail

namespace elementwise {
template <class Functor, class... Args>
cudaError_t launchWithDeviceFunctor(cudaStream_t stream, size_t n, Args... args) {
  using namespace elementwisedetail;
  return launchKernel({device::entryOf<Kernel<Functor>, Args...>(), {&args...}}, stream, n);
}
}  // namespace elementwise

namespace elementwise2d {
template <class Functor, class... Args>
cudaError_t launchWithDeviceFunctor(cudaStream_t stream, size_t nx, size_t ny, Args... args) {
  using namespace elementwise2ddetail;
  return launchKernel({device::entryOf<Kernel<Functor>, Args...>(), {&args...}}, stream, nx, ny);
}
}  // namespace elementwise2d

namespace elementwise3d {
template <class Functor, class... Args>
cudaError_t launchWithDeviceFunctor(cudaStream_t stream, size_t nx, size_t ny, size_t nz, Args... args) {
  using namespace elementwise3ddetail;
  return launchKernel({device::entryOf<Kernel<Functor>, Args...>(), {&args...}}, stream, nx, ny, nz);
}
}  // namespace elementwise3d

}  // namespace gpuruntime
