// A recursive filter along one dimension of an array, for FloatTypes and the orders 1 to 10.

#pragma once

#include <boost/mpl/integral_c.hpp>

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

template <int order>
using FilterOrder = boost::mpl::integral_c<int, order>;

// Filters each signal of x into y by b / a, in transposed direct form II. Both lists of coefficients are
// multiplied by 1 / a[0], and cut or padded with zeros to order + 1 entries.
//
// There are `numPages` pages of `numSignals` signals of `length` samples. With `stride` 1 each signal is
// contiguous. Otherwise the signals of a page start side by side, and their samples are `stride` apart.
//
// A signal's state is `order` values. It starts from zi, which holds one state for each signal, or one for
// all if `sharedInitialState` is not 0; null means zeros. The final states go to zf unless that is null.
struct IIRFilter {
  template <class T, class Order>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* y, T* zf, T const* b, T const* a, T const* x, T const* zi,
                    unsigned nb, unsigned na, unsigned length, unsigned numSignals, unsigned stride,
                    unsigned numPages, unsigned sharedInitialState) const;
  };
};

}  // namespace gpuruntime
