#include "gpukernels/indexing/subsref.hpp"

#include "gpukernels/indexing/subscript_indices.hpp"
#include "gpukernels/launcher/elementwise.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {
namespace {

template <class S, class I>
struct Subsref1DKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, S* out, S const* in, Indices<I> i) {
    if (!it.isInside()) return;
    out[it.index] = in[i[it.index]];
  }
};

template <class S, class I, class J>
struct Subsref2DKernel {
  static VX_DEVICE void apply(cuda::Elementwise2DIterator const& it, S* out, S const* in, size_t size1,
                              Indices<I> i, Indices<J> j) {
    if (!it.isInside()) return;
    out[it.linearIndex()] = in[i[it.x] + size1 * j[it.y]];
  }
};

template <class S, class I, class J, class K>
struct Subsref3DKernel {
  static VX_DEVICE void apply(cuda::Elementwise3DIterator const& it, S* out, S const* in, size_t size1,
                              Indices<I> i, size_t size2, Indices<J> j, Indices<K> k) {
    if (!it.isInside()) return;
    out[it.linearIndex()] = in[i[it.x] + size1 * (j[it.y] + size2 * k[it.z])];
  }
};

template <class S, class I, class J, class K>
void reference(cudaStream_t stream, size_t numel, S* out, S const* in, size_t size1, size_t count1, I subs1,
               size_t size2, size_t count2, J subs2, size_t count3, K subs3) {
  if constexpr (isPresent<K>) {
    elementwise3d::launchWithDeviceFunctor<Subsref3DKernel<S, I, J, K>>(stream, count1, count2, count3, out,
                                                                        in, size1, Indices<I>(subs1), size2,
                                                                        Indices<J>(subs2), Indices<K>(subs3));
  } else if constexpr (isPresent<J>) {
    elementwise2d::launchWithDeviceFunctor<Subsref2DKernel<S, I, J>>(stream, count1, count2, out, in, size1,
                                                                     Indices<I>(subs1), Indices<J>(subs2));
  } else {
    elementwise::launchWithDeviceFunctor<Subsref1DKernel<S, I>>(stream, numel, out, in, Indices<I>(subs1));
  }
}

}  // namespace

template <class I, class J, class K>
template <class T>
void Subsref3D<I, J, K>::Invoker<T>::operator()(cudaStream_t stream, size_t numel, T* out, T const* in,
                                                size_t size1, size_t count1, I subs1, size_t size2,
                                                size_t count2, J subs2, size_t, size_t count3,
                                                K subs3) const {
  reference(stream, numel, device::asWords(out), device::asWords(in), size1, count1, subs1, size2, count2,
            subs2, count3, subs3);
}

VX_INSTANTIATE_INDEXING(Subsref3D)

}  // namespace gpuruntime
