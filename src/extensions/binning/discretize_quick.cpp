/*
 * Turns two run-time class IDs into the types E and T, then runs the loop built for that pair.
 */
#include "extensions/binning/discretize_loops.hpp"

namespace binning::discretize {

void quickDataLoop(Way way, qxClassID dataClass, void const* data, qxClassID edgeClass, void const* edges,
                   double* binIdx, std::size_t n, std::size_t nBins, bool right) {
  matrix::visit_numeric(edgeClass, [&]<class E>(std::type_identity<E>) {
    matrix::visit_numeric(dataClass, [&]<class T>(std::type_identity<T>) {
      // Each cast relies on the class ID matching its pointer's real element type.
      quickDataLoopOf(way, static_cast<T const*>(data), static_cast<E const*>(edges), binIdx, n, nBins,
                      right);
    });
  });
}

}  // namespace binning::discretize
