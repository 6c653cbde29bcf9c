// Cumulative scans in place, with the operators and the sizes of the reductions. Sums and products exist for
// AllTypes, maxima and minima for MinMaxTypes.
//
// A scan also writes the total of each line to `totals`, which must not overlap the data. Long lines may be
// cut into `chunks` pieces of `length`, which are scanned in parallel:
//
//   CumSum        (stream, totals, data, n, length, stride)
//   CumSum        (stream, lineTotals, totals, n / length, chunks, stride)
//   CumSumAdjust  (stream, totals, data, n, length, chunks, stride)
//
// The last call combines each piece but the first of its line with the total of the pieces before it.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpuruntime {

struct CumSum {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* totals, T* data, size_t n, size_t length, size_t stride) const;
  };
};

struct CumSumAdjust {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* totals, T* data, size_t n, size_t length, size_t chunks,
                    size_t stride) const;
  };
};

struct CumProd {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* totals, T* data, size_t n, size_t length, size_t stride) const;
  };
};

struct CumProdAdjust {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* totals, T* data, size_t n, size_t length, size_t chunks,
                    size_t stride) const;
  };
};

struct CumMax {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* totals, T* data, size_t n, size_t length, size_t stride) const;
  };
};

struct CumMaxAdjust {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* totals, T* data, size_t n, size_t length, size_t chunks,
                    size_t stride) const;
  };
};

struct CumMin {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* totals, T* data, size_t n, size_t length, size_t stride) const;
  };
};

struct CumMinAdjust {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* totals, T* data, size_t n, size_t length, size_t chunks,
                    size_t stride) const;
  };
};

}  // namespace gpuruntime
