/*
 * Picks the earlier or the later of two instants at each position. The arguments are checked and
 * the result's size is settled first; then each pair goes through `beats`, and the winner is
 * written into an uninitialized complex array. That array is made real at the end if no low part
 * needs keeping.
 */
#include <algorithm>

#include "extensions/small/argument_counts.hpp"
#include "extensions/small/extremes.hpp"
#include "extensions/small/instant_arrays.hpp"
#include "platform/catalogs/vexormsgs/datetime.hpp"
#include "platform/catalogs/vexormsgs/datetime_xfn_errors.hpp"

namespace datetime {
namespace {

// One side of the comparison. A scalar stands at every position, and a real array has low parts of zero.
class Operand {
 public:
  explicit Operand(qxArray const* array) : parts_(instantsOf(array)), step_(qxIsScalar(array) ? 0 : 1) {}

  Instant operator[](std::size_t position) const {
    // Position 7 is element 7 of an array, but element 7 * 0 = 0 of a scalar.
    std::size_t const i = position * step_;
    return {parts_.highs[i], parts_.lows ? parts_.lows[i] : 0};
  }

 private:
  Instants<double const> parts_;
  std::size_t step_;
};

std::span<qxSize const> commonDimensions(qxArray const* a, qxArray const* b) {
  auto const ofA = qxGetDimensions(a);
  auto const ofB = qxGetDimensions(b);
  if (qxIsScalar(a)) return ofB;
  // With both ends given, `equal` compares the numbers of dimensions too, so 2-by-3 does not match
  // 2-by-3-by-4.
  if (qxIsScalar(b) || std::equal(ofA.begin(), ofA.end(), ofB.begin(), ofB.end())) return ofA;
  qxErrMsgId(component_Vexor::catalog_datetime::key_InputSizeMismatch());
}

}  // namespace

template <class Extreme>
void extremeOfTwo(int numOutputs, qxArray* outputs[], int numInputs, qxArray const* inputs[]) {
  arguments::checkInputCount(numInputs, 2, 2);
  arguments::checkOutputCount(numOutputs, 1);
  if (!isFullDouble(inputs[0]) || !isFullDouble(inputs[1])) {
    qxErrMsgId(Vexor::datetime::xfnErrors::InvalidInput());
  }
  outputs[0] = createUninitInstants(commonDimensions(inputs[0], inputs[1]));

  Operand const a(inputs[0]);
  Operand const b(inputs[1]);
  auto const results = instantsOf(outputs[0]);
  std::size_t const count = qxGetNumberOfElements(outputs[0]);
  // `b` is the candidate, so a tie, or NaN on both sides, keeps `a`.
  for (std::size_t i = 0; i < count; ++i) results.store(i, beats<Extreme>(b[i], a[i]) ? b[i] : a[i]);
  qxFreeImagIfZero(outputs[0]);
}

// The header only declares the template, so other sources can link to just the instantiations
// named here.
template void extremeOfTwo<Minimum>(int, qxArray*[], int, qxArray const*[]);
template void extremeOfTwo<Maximum>(int, qxArray*[], int, qxArray const*[]);

}  // namespace datetime
