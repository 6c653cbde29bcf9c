// One set of kernels serves both assignments: a Source is a pointer to the selection, or the one value. The
// stores are relaxed because repeated subscripts make threads race for an element.

#include "gpukernels/indexing/subsasgn.hpp"

#include "gpukernels/indexing/subscript_indices.hpp"
#include "gpukernels/launcher/elementwise.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {
namespace {

template <class Source>
VX_DEVICE auto elementOf(Source source, [[maybe_unused]] size_t index) {
  if constexpr (std::is_pointer_v<Source>) {
    return source[index];
  } else {
    return source;
  }
}

template <class S, class Source, class I>
struct Subsasgn1DKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, S* out, Source in, Indices<I> i) {
    if (!it.isInside()) return;
    device::storeRelaxed(&out[i[it.index]], elementOf(in, it.index));
  }
};

template <class S, class Source, class I, class J>
struct Subsasgn2DKernel {
  static VX_DEVICE void apply(cuda::Elementwise2DIterator const& it, S* out, Source in, size_t size1,
                              Indices<I> i, Indices<J> j) {
    if (!it.isInside()) return;
    device::storeRelaxed(&out[i[it.x] + size1 * j[it.y]], elementOf(in, it.linearIndex()));
  }
};

template <class S, class Source, class I, class J, class K>
struct Subsasgn3DKernel {
  static VX_DEVICE void apply(cuda::Elementwise3DIterator const& it, S* out, Source in, size_t size1,
                              Indices<I> i, size_t size2, Indices<J> j, Indices<K> k) {
    if (!it.isInside()) return;
    device::storeRelaxed(&out[i[it.x] + size1 * (j[it.y] + size2 * k[it.z])],
                         elementOf(in, it.linearIndex()));
  }
};

template <class S, class Source, class I, class J, class K>
void assign(cudaStream_t stream, size_t numel, S* out, Source in, size_t size1, size_t count1, I subs1,
            size_t size2, size_t count2, J subs2, size_t count3, K subs3) {
  if constexpr (isPresent<K>) {
    elementwise3d::launchWithDeviceFunctor<Subsasgn3DKernel<S, Source, I, J, K>>(
        stream, count1, count2, count3, out, in, size1, Indices<I>(subs1), size2, Indices<J>(subs2),
        Indices<K>(subs3));
  } else if constexpr (isPresent<J>) {
    elementwise2d::launchWithDeviceFunctor<Subsasgn2DKernel<S, Source, I, J>>(
        stream, count1, count2, out, in, size1, Indices<I>(subs1), Indices<J>(subs2));
  } else {
    elementwise::launchWithDeviceFunctor<Subsasgn1DKernel<S, Source, I>>(stream, numel, out, in,
                                                                         Indices<I>(subs1));
  }
}

}  // namespace

template <class I, class J, class K>
template <class T>
void Subsasgn3D<I, J, K>::Invoker<T>::operator()(cudaStream_t stream, size_t numel, T* out, T const* in,
                                                 size_t size1, size_t count1, I subs1, size_t size2,
                                                 size_t count2, J subs2, size_t, size_t count3,
                                                 K subs3) const {
  assign(stream, numel, device::asWords(out), device::asWords(in), size1, count1, subs1, size2, count2, subs2,
         count3, subs3);
}

template <class I, class J, class K>
template <class T>
void SubsasgnScalar3D<I, J, K>::Invoker<T>::operator()(cudaStream_t stream, size_t numel, T* out, T value,
                                                       size_t size1, size_t count1, I subs1, size_t size2,
                                                       size_t count2, J subs2, size_t, size_t count3,
                                                       K subs3) const {
  assign(stream, numel, device::asWords(out), device::bitCast<device::Word<T>>(value), size1, count1, subs1,
         size2, count2, subs2, count3, subs3);
}

VX_INSTANTIATE_INDEXING(Subsasgn3D)
VX_INSTANTIATE_INDEXING(SubsasgnScalar3D)

}  // namespace gpuruntime
