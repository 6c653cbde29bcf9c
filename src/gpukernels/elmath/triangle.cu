#include "gpukernels/elmath/triangle.hpp"

#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/cast_numeric.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {

using device::asWords;
using device::Word;
using std::ptrdiff_t;

namespace {

VX_DEVICE ptrdiff_t diagonalOf(cuda::Elementwise2DIterator const& it) {
  return static_cast<ptrdiff_t>(it.y - it.x);
}

// These kernels work on words. The zero of every element type has no bit set.
template <class T, bool upper>
struct TrilTriU {
  static VX_DEVICE void apply(cuda::Elementwise2DIterator const& it, T* out, T const* in, ptrdiff_t k) {
    if (!it.isInside()) return;
    bool const isKept = upper ? diagonalOf(it) >= k : diagonalOf(it) <= k;
    out[it.linearIndex()] = isKept ? in[it.linearIndex()] : T{};
  }
};

template <class T>
struct TrilOneDiag {
  static VX_DEVICE void apply(cuda::Elementwise2DIterator const& it, T* out, T const* in, ptrdiff_t k,
                              T one) {
    if (!it.isInside()) return;
    ptrdiff_t const diagonal = diagonalOf(it);
    out[it.linearIndex()] = diagonal < k ? in[it.linearIndex()] : diagonal == k ? one : T{};
  }
};

}  // namespace

template <class T>
void TriLower::Invoker<T>::operator()(cudaStream_t stream, T* out, T const* in, ptrdiff_t k, size_t rows,
                                      size_t columns) const {
  elementwise2d::launchWithDeviceFunctor<TrilTriU<Word<T>, false>>(stream, rows, columns, asWords(out),
                                                                   asWords(in), k);
}

template <class T>
void TriUpper::Invoker<T>::operator()(cudaStream_t stream, T* out, T const* in, ptrdiff_t k, size_t rows,
                                      size_t columns) const {
  elementwise2d::launchWithDeviceFunctor<TrilTriU<Word<T>, true>>(stream, rows, columns, asWords(out),
                                                                  asWords(in), k);
}

template <class T>
void TriLowerOneOnDiag::Invoker<T>::operator()(cudaStream_t stream, T* out, T const* in, ptrdiff_t k,
                                               size_t rows, size_t columns) const {
  auto const one = device::bitCast<Word<T>>(gpucommon::castNumeric<T>(1));
  elementwise2d::launchWithDeviceFunctor<TrilOneDiag<Word<T>>>(stream, rows, columns, asWords(out),
                                                               asWords(in), k, one);
}

VX_INSTANTIATE(TriLower, VX_ALL_TYPES)
VX_INSTANTIATE(TriUpper, VX_ALL_TYPES)
VX_INSTANTIATE(TriLowerOneOnDiag, VX_ALL_TYPES)

}  // namespace gpuruntime
