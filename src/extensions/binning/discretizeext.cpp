// bins = discretizeext(x, edges [, rightClosed]): the bin of each element of x, counted from 1, or NaN.

#include "extensions/binning/discretize_loops.hpp"
#include "foundation/errors/raise.hpp"
#include "platform/catalogs/vexormsgs/discretize.hpp"
#include "platform/runtime/xfn.hpp"

namespace binning::discretize {
namespace {

// Calls visit(data) with the real parts of a full array in their own type, or as uint8 if they are not
// numeric. Inlined, so that the edges' switch costs a short call no call of its own.
template <class Visitor>
[[gnu::always_inline]] inline void visitData(qxArray const* array, Visitor visit) {
  qxClassID const id = qxIsNumeric(array) ? qxGetClassID(array) : qxUINT8_CLASS;
  Converted const numbers(array, id);
  void const* const data = qxGetData(numbers.get());
  matrix::visit_numeric(id, [&]<class T>(std::type_identity<T>) { visit(static_cast<T const*>(data)); });
}

template <class E>
void discretizeFrontSwitch(qxArray const* x, E const* edges, double* binIdx, std::size_t nBins, bool right) {
  if (qxIsSparse(x)) {
    sparseDataLoop(x, edges, binIdx, nBins, right);
  } else {
    std::size_t const n = qxGetNumberOfElements(x);
    visitData(x, [&](auto const* data) { dataLoop(data, edges, binIdx, n, nBins, right); });
  }
}

std::size_t checkedBinCount(qxArray const* edges) {
  if (qxIsSparse(edges)) qxErrMsgId(Vexor::discretize::SparseEdges());
  if (qxGetNumberOfElements(edges) < 2) qxErrMsgId(Vexor::discretize::TooFewEdges());
  return qxGetNumberOfElements(edges) - 1;
}

}  // namespace
}  // namespace binning::discretize

void xfnFunction(int numOutputs, qxArray* outputs[], int numInputs, qxArray const* inputs[]) {
  using namespace binning::discretize;

  if (numOutputs > 1) matrix::detail::error_maxlhs();
  if (numInputs > 3) matrix::detail::error_maxrhs();
  if (numInputs < 2) matrix::detail::error_minrhs();
  qxArray const* const x = inputs[0];
  qxArray const* const edgeArray = inputs[1];
  bool const right = numInputs == 3 && qxIsLogicalScalarTrue(inputs[2]);

  // The loops write every element.
  outputs[0] = binning::createUnsetLike(x);
  if (qxIsEmpty(x)) return;

  std::size_t const nBins = checkedBinCount(edgeArray);
  double* const binIdx = matrix::real<double>(outputs[0]).data();
  visitData(edgeArray, [&](auto const* edges) { discretizeFrontSwitch(x, edges, binIdx, nBins, right); });
}
