// One block of a running kernel, as the kernel sees it.
//
//                threads(f)                                 barrier()
//   GPU          calls f once, for the running thread       __syncthreads()
//   CPU          loops f over the block's threads           nothing
//   CPU, strict  an OS thread for each, which calls f once  a real barrier
//
// So code outside the lambdas may compute only what is the same for the whole block, and must not write
// memory; and no barrier may stand inside a lambda.

#pragma once

#include <type_traits>

#include "platform/device/geometry.hpp"
#include "platform/foundation/export.hpp"

namespace device {

// Whether elementwise kernels are called only inside their extent, which lets the compiler drop their bounds
// test and vectorise. The sanitizer builds run whole blocks as a GPU does, and so find a missing test.
#if defined(VX_CUDA) || defined(VX_CHECKED_BUILD)
inline constexpr bool skipsOutsideThreads = false;
#else
inline constexpr bool skipsOutsideThreads = true;
#endif

// The thread numbers from `begin` up to, but without, `end`.
struct ThreadRange {
  unsigned begin, end;
};

namespace cpu {
class Barrier;
VX_EXPORT void wait(Barrier& barrier) noexcept;
}  // namespace cpu

// What a launch tells one call of a kernel.
struct BlockContext {
  Launch const* launch;
  Size3 position;               // of the block in the grid, steps included
  ThreadRange x, y, z, linear;  // the threads that this call stands for
  void* sharedMemory = nullptr;
  cpu::Barrier* barrier = nullptr;
};

class ThreadBlock {
 public:
  VX_DEVICE explicit ThreadBlock(BlockContext const& context)
      : blockWidth(static_cast<unsigned>(context.launch->block.x)),
        blockHeight(static_cast<unsigned>(context.launch->block.y)),
        context_(context) {}

  unsigned blockWidth;
  unsigned blockHeight;

  VX_DEVICE unsigned size() const { return blockWidth * blockHeight; }

  // Runs f(t) or f(tx, ty) for every thread; t is ty * blockWidth + tx, and x runs fastest.
  template <class F>
  VX_DEVICE void threads(F f) const {
    if constexpr (requires { f(0u, 0u); }) {
      threads(maxBlockThreads, maxBlockThreads, f);
    } else {
      threads(maxBlockThreads, f);
    }
  }

  // Runs f(t) for the threads with t < count.
  template <class F>
  VX_DEVICE void threads(std::size_t count, F f) const {
#ifdef __CUDACC__
    if (context_.linear.begin < count) f(context_.linear.begin);
#else
    unsigned const end = count < context_.linear.end ? static_cast<unsigned>(count) : context_.linear.end;
    for (unsigned t = context_.linear.begin; t < end; ++t) f(t);
#endif
  }

  // Runs f(tx, ty) for the threads with tx < width and ty < height.
  template <class F>
  VX_DEVICE void threads(std::size_t width, std::size_t height, F f) const {
#ifdef __CUDACC__
    if (context_.x.begin < width && context_.y.begin < height) f(context_.x.begin, context_.y.begin);
#else
    unsigned const endX = width < context_.x.end ? static_cast<unsigned>(width) : context_.x.end;
    unsigned const endY = height < context_.y.end ? static_cast<unsigned>(height) : context_.y.end;
    for (unsigned ty = context_.y.begin; ty < endY; ++ty) {
      for (unsigned tx = context_.x.begin; tx < endX; ++tx) f(tx, ty);
    }
#endif
  }

  VX_DEVICE void barrier() const {
#ifdef __CUDACC__
    __syncthreads();
#else
    if (context_.barrier) cpu::wait(*context_.barrier);
#endif
  }

  // The block's shared memory, which starts undefined. A kernel asks for one type only.
  template <class T>
  VX_DEVICE T& shared() const {
    static_assert(std::is_trivial_v<T> && sizeof(T) <= maxSharedBytes);
#ifdef __CUDACC__
    __shared__ T memory;
    return memory;
#else
    return *static_cast<T*>(context_.sharedMemory);
#endif
  }

 private:
  BlockContext context_;
};

// A value that each thread keeps from one `threads` call to the next; it starts undefined. Thread t may use
// only element t.
template <class T>
class PerThread {
 public:
#ifdef __CUDACC__
  VX_DEVICE T& operator[](unsigned) { return value_; }

 private:
  T value_;
#else
  T& operator[](unsigned t) { return values_[t]; }

 private:
  T values_[maxBlockThreads];
#endif
};

}  // namespace device
