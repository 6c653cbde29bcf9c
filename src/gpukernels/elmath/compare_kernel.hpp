// The kernel and the call operator of ElementwiseCompare, whose instances are spread over several sources.

#pragma once

#include <utility>

#include "gpukernels/elmath/compare.hpp"
#include "gpukernels/launcher/elementwise.hpp"
#include "gpukernels/util/instantiate.hpp"
#include "gpukernels/util/traits.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime {
namespace comparedetail {

using gpucommon::isComplex;

template <class P, class Q>
struct ScalarComparator {
  static VX_DEVICE bool compare(P p, Q q, [[maybe_unused]] bool nansEqual) {
    using namespace gpucommon::CUDATraitsDetail;
    if constexpr (std::is_integral_v<P> && std::is_integral_v<Q>) {
      return std::cmp_equal(+p, +q);
    } else if constexpr (std::is_floating_point_v<P> && std::is_floating_point_v<Q>) {
      using Wider = std::common_type_t<P, Q>;
      return nansEqual ? isequalwithequalnansImpl<Wider>(p, q) : isequalImpl<Wider>(p, q);
    } else {
      return isequalImpl(static_cast<double>(p), static_cast<double>(q));
    }
  }
};

template <class T1, class T2>
VX_DEVICE bool doCompare(T1 a, T2 b, bool nansEqual) {
  using Comparator = ScalarComparator<gpucommon::ComponentOf<T1>, gpucommon::ComponentOf<T2>>;
  if constexpr (isComplex<T1> && isComplex<T2>) {
    return Comparator::compare(a.x, b.x, nansEqual) && Comparator::compare(a.y, b.y, nansEqual);
  } else if constexpr (isComplex<T1>) {
    return Comparator::compare(a.x, b, nansEqual) && a.y == 0;
  } else if constexpr (isComplex<T2>) {
    return Comparator::compare(a, b.x, nansEqual) && b.y == 0;
  } else {
    return Comparator::compare(a, b, nansEqual);
  }
}

template <class T1, class T2>
struct ElementwiseCompareKernel {
  static VX_DEVICE void apply(cuda::ElementwiseIterator const& it, bool* out, T1 const* a, T2 const* b,
                              bool nansEqual) {
    if (!it.isInside()) return;
    out[it.index] = doCompare(device::load(a + it.index), device::load(b + it.index), nansEqual);
  }
};

}  // namespace comparedetail

template <class T1, class T2>
void ElementwiseCompare::Invoker<T1, T2>::operator()(cudaStream_t stream, size_t n, bool* out, T1 const* a,
                                                     T2 const* b, bool nansEqual) const {
  using Kernel = comparedetail::ElementwiseCompareKernel<T1, T2>;
  elementwise::launchWithDeviceFunctor<Kernel>(stream, n, out, a, b, nansEqual);
}

}  // namespace gpuruntime
