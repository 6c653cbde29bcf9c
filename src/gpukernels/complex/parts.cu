#include "gpukernels/complex/parts.hpp"

#include "gpukernels/complex/conjugate.hpp"
#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/cast_numeric.hpp"
#include "gpukernels/util/instantiate.hpp"

namespace gpuruntime {

using device::asWords;
using device::bitCast;
using device::Word;
using gpucommon::ComplexOf;
using gpucommon::ComponentOf;

namespace {

// Two words, each as wide as a part of Complex.
template <class Complex>
using WordPair = ComplexOf<Word<ComponentOf<Complex>>>;

template <class Complex>
WordPair<Complex>* asWordPairs(Complex* elements) {
  return reinterpret_cast<WordPair<Complex>*>(elements);
}

template <class Complex>
WordPair<Complex> const* asWordPairs(Complex const* elements) {
  return reinterpret_cast<WordPair<Complex> const*>(elements);
}

template <class T>
struct CopyPad {
  using Out = ComplexOf<ComponentOf<T>>;

  static VX_DEVICE void apply(cuda::Elementwise2DIterator const& it, Out* out, size_t inRows, size_t inCols,
                              T const* in) {
    if (!it.isInside()) return;
    bool const isCopied = it.x < inRows && it.y < inCols;
    out[it.linearIndex()] = isCopied ? gpucommon::castNumeric<Out>(in[it.x + it.y * inRows]) : Out{0, 0};
  }
};

template <class Part>
struct ComplexifyPtrPtrKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, ComplexOf<Part>* out, Part const* re,
                              Part const* im) {
    if (!it.isInside()) return;
    out[it.index] = {re[it.index], im[it.index]};
  }
};

template <class Part>
struct ComplexifyPtrScalarKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, ComplexOf<Part>* out, Part const* re,
                              Part im) {
    if (!it.isInside()) return;
    out[it.index] = {re[it.index], im};
  }
};

template <class Part>
struct ComplexifyScalarPtrKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, ComplexOf<Part>* out, Part re,
                              Part const* im) {
    if (!it.isInside()) return;
    out[it.index] = {re, im[it.index]};
  }
};

template <class T>
struct ConjKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, T* out, T const* in) {
    if (!it.isInside()) return;
    out[it.index] = gpucommon::conjugate(in[it.index]);
  }
};

template <class T>
struct DecomplexifyKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, ComponentOf<T>* re, ComponentOf<T>* im,
                              T const* in) {
    if (!it.isInside()) return;
    T const z = in[it.index];
    re[it.index] = z.x;
    im[it.index] = z.y;
  }
};

template <class T>
struct RealKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, ComponentOf<T>* out, T const* in) {
    if (!it.isInside()) return;
    out[it.index] = in[it.index].x;
  }
};

template <class T>
struct ImagKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, ComponentOf<T>* out, T const* in) {
    if (!it.isInside()) return;
    out[it.index] = in[it.index].y;
  }
};

}  // namespace

template <class T>
void ComplexCopyPad::Invoker<T>::operator()(cudaStream_t stream, ComplexOf<ComponentOf<T>>* out,
                                            size_t outRows, size_t outCols, T const* in, size_t inRows,
                                            size_t inCols) const {
  elementwise2d::launchWithDeviceFunctor<CopyPad<T>>(stream, outRows, outCols, out, inRows, inCols, in);
}

template <class T>
void ComplexifyPtrPtr::Invoker<T>::operator()(cudaStream_t stream, ComplexOf<T>* out, T const* re,
                                              T const* im, size_t n) const {
  elementwise::launchWithDeviceFunctor<ComplexifyPtrPtrKernel<Word<T>>>(stream, n, asWordPairs(out),
                                                                        asWords(re), asWords(im));
}

template <class T>
void ComplexifyPtrScalar::Invoker<T>::operator()(cudaStream_t stream, ComplexOf<T>* out, T const* re, T im,
                                                 size_t n) const {
  elementwise::launchWithDeviceFunctor<ComplexifyPtrScalarKernel<Word<T>>>(stream, n, asWordPairs(out),
                                                                           asWords(re), bitCast<Word<T>>(im));
}

template <class T>
void ComplexifyScalarPtr::Invoker<T>::operator()(cudaStream_t stream, ComplexOf<T>* out, T re, T const* im,
                                                 size_t n) const {
  elementwise::launchWithDeviceFunctor<ComplexifyScalarPtrKernel<Word<T>>>(stream, n, asWordPairs(out),
                                                                           bitCast<Word<T>>(re), asWords(im));
}

template <class T>
void Conj::Invoker<T>::operator()(cudaStream_t stream, T* out, T const* in, size_t n) const {
  elementwise::launchWithDeviceFunctor<ConjKernel<T>>(stream, n, out, in);
}

template <class T>
void Decomplexify::Invoker<T>::operator()(cudaStream_t stream, ComponentOf<T>* re, ComponentOf<T>* im,
                                          T const* in, size_t n) const {
  elementwise::launchWithDeviceFunctor<DecomplexifyKernel<WordPair<T>>>(stream, n, asWords(re), asWords(im),
                                                                        asWordPairs(in));
}

template <class T>
void Real::Invoker<T>::operator()(cudaStream_t stream, ComponentOf<T>* out, T const* in, size_t n) const {
  elementwise::launchWithDeviceFunctor<RealKernel<WordPair<T>>>(stream, n, asWords(out), asWordPairs(in));
}

template <class T>
void Imag::Invoker<T>::operator()(cudaStream_t stream, ComponentOf<T>* out, T const* in, size_t n) const {
  elementwise::launchWithDeviceFunctor<ImagKernel<WordPair<T>>>(stream, n, asWords(out), asWordPairs(in));
}

VX_INSTANTIATE(ComplexCopyPad, VX_FLOAT_TYPES)
VX_INSTANTIATE(ComplexifyPtrPtr, VX_REAL_TYPES)
VX_INSTANTIATE(ComplexifyPtrScalar, VX_REAL_TYPES)
VX_INSTANTIATE(ComplexifyScalarPtr, VX_REAL_TYPES)
VX_INSTANTIATE(Conj, VX_FLOAT_COMPLEX_TYPES)
VX_INSTANTIATE(Decomplexify, VX_COMPLEX_TYPES)
VX_INSTANTIATE(Real, VX_COMPLEX_TYPES)
VX_INSTANTIATE(Imag, VX_COMPLEX_TYPES)

}  // namespace gpuruntime
