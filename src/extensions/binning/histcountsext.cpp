// [counts, bins] = histcountsext(x, edges): how many elements of x lie in each bin, and the bin of each
// element, counted from 1, or 0.

#include "extensions/binning/histcounts_loops.hpp"
#include "foundation/errors/raise.hpp"
#include "platform/catalogs/vexormsgs/histcounts.hpp"
#include "platform/runtime/xfn.hpp"

namespace binning::histcounts {
namespace {

// `E` must be the class of `edgeArray`, which the caller has already switched on; the class of `x`
// is chosen here, and only for full data.
template <class E>
void histcountsFrontSwitch(qxArray const* x, qxArray const* edgeArray, qxArray* countsOut,
                           qxArray* binIndexOut, std::size_t nBins) {
  E const* const edges = matrix::real<E>(edgeArray).data();
  if (qxIsSparse(x)) {
    sparseDataLoop(x, edges, countsOut, binIndexOut, nBins);
  } else {
    matrix::visit_numeric(qxGetClassID(x), [&]<class T>(std::type_identity<T>) {
      dataLoop<T>(x, edges, countsOut, binIndexOut, nBins);
    });
  }
}

// Raises an error unless the edges are a full numeric array of two or more elements, so the answer
// is at least 1: the edges [0 1 5] make 2 bins.
std::size_t checkedBinCount(qxArray const* edges) {
  if (!qxIsNumeric(edges) || qxIsSparse(edges)) qxErrMsgId(Vexor::histcounts::InvalidEdges());
  if (qxGetNumberOfElements(edges) < 2) qxErrMsgId(Vexor::histcounts::TooFewEdges());
  return qxGetNumberOfElements(edges) - 1;
}

}  // namespace
}  // namespace binning::histcounts

void xfnFunction(int numOutputs, qxArray* outputs[], int numInputs, qxArray const* inputs[]) {
  using namespace binning::histcounts;

  // The numbers of arguments are checked before inputs[0] and inputs[1] are read.
  if (numOutputs > 2) matrix::detail::error_maxlhs();
  if (numInputs > 2) matrix::detail::error_maxrhs();
  if (numInputs < 2) matrix::detail::error_minrhs();
  qxArray const* const x = inputs[0];
  qxArray const* const edges = inputs[1];
  if (!qxIsNumeric(x)) qxErrMsgId(Vexor::histcounts::NonNumericInput());
  std::size_t const nBins = checkedBinCount(edges);

  outputs[0] = qxCreateDoubleMatrix(1, nBins, qxREAL);
  qxArray* binIndexOut = nullptr;
  // With fewer than two outputs binIndexOut stays null, which the loops take as a wish for the
  // counts alone.
  if (numOutputs == 2) outputs[1] = binIndexOut = binning::createZerosLike(x);
  // The outputs exist by now, so an empty `x` still answers a row of nBins counts.
  if (qxIsEmpty(x)) return;

  matrix::visit_numeric(qxGetClassID(edges), [&]<class E>(std::type_identity<E>) {
    histcountsFrontSwitch<E>(x, edges, outputs[0], binIndexOut, nBins);
  });
}
