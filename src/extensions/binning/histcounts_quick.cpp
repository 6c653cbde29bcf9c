/*
 * Turns the two runtime classes, first that of the edges and then that of the data, into template
 * arguments, so that each pair runs its own instance of the loops.
 */
#include "extensions/binning/histcounts_loops.hpp"

namespace binning::histcounts {

void quickDataLoop(Way way, qxArray const* x, qxClassID edgeClass, void const* edges, qxArray* countsOut,
                   qxArray* binIndexOut, std::size_t nBins) {
  matrix::visit_numeric(edgeClass, [&]<class E>(std::type_identity<E>) {
    matrix::visit_numeric(qxGetClassID(x), [&]<class T>(std::type_identity<T>) {
      quickDataLoopOf<T>(way, x, static_cast<E const*>(edges), countsOut, binIndexOut, nBins);
    });
  });
}

}  // namespace binning::histcounts
