#include <algorithm>
#include <cmath>
#include <vector>

#include "extensions/small/argument_counts.hpp"
#include "extensions/small/extremes.hpp"
#include "extensions/small/instant_arrays.hpp"
#include "platform/catalogs/vexormsgs/datetime.hpp"
#include "platform/catalogs/vexormsgs/datetime_xfn_errors.hpp"

namespace datetime {
namespace {

using Dims = std::span<qxSize const>;

// The dimension, counted from 0. It may lie far beyond those that the array has.
std::size_t GetDimArg(qxArray const* argument) {
  constexpr double kLargestDimension = 0x1p48;
  if ((qxIsNumeric(argument) || qxIsLogical(argument)) && qxIsScalar(argument) && !qxIsComplex(argument)) {
    double const value = qxGetScalar(argument);
    if (value >= 1 && value <= kLargestDimension && value == std::floor(value)) {
      return static_cast<std::size_t>(value) - 1;
    }
  }
  qxErrMsgId(component_Vexor::catalog_datetime::key_dimensionMustBePositiveInteger());
}

// The last dimension if all have the size 1.
std::size_t FindFirstNonSingleton(Dims dims) {
  return std::find_if(dims.begin(), dims.end() - 1, [](qxSize size) { return size != 1; }) - dims.begin();
}

std::vector<qxSize> reducedDimensions(Dims dims, std::size_t dimension) {
  std::vector<qxSize> reduced(dims.begin(), dims.end());
  if (dimension < reduced.size() && reduced[dimension] != 0) reduced[dimension] = 1;
  return reduced;
}

// An array as `blocks` blocks, each of `length` slices across the reduced dimension, each of `width`
// elements.
struct Layout {
  Layout(Dims dims, std::size_t dimension) {
    for (std::size_t i = 0; i < dims.size(); ++i) {
      (i < dimension ? width : i == dimension ? length : blocks) *= dims[i];
    }
  }

  std::size_t width = 1;
  std::size_t length = 1;
  std::size_t blocks = 1;
};

// A block whose slices are single elements: the running best stays in registers.
template <class Extreme>
void reduceRun(Instants<double const> run, std::size_t length, Instants<double> result, double* position) {
  Instant best = run[0];
  std::size_t bestAt = 0;
  for (std::size_t j = 1; j < length; ++j) {
    if (!beats<Extreme>(run[j], best)) continue;
    best = run[j];
    bestAt = j;
  }
  result.store(0, best);
  if (position) *position = static_cast<double>(bestAt + 1);
}

// Any block. The results serve as the running bests, so the input is read once and in memory order.
template <class Extreme>
void reduceSlices(Instants<double const> block, Layout layout, Instants<double> results, double* positions) {
  for (std::size_t k = 0; k < layout.width; ++k) results.store(k, block[k]);
  for (std::size_t j = 1; j < layout.length; ++j) {
    auto const slice = block.from(j * layout.width);
    for (std::size_t k = 0; k < layout.width; ++k) {
      if (!beats<Extreme>(slice[k], results[k])) continue;
      results.store(k, slice[k]);
      if (positions) positions[k] = static_cast<double>(j + 1);
    }
  }
}

// The input is not empty. `positions` is null or starts as ones.
template <class Extreme>
void reduce(Instants<double const> input, Layout layout, Instants<double> results, double* positions) {
  for (std::size_t i = 0; i < layout.blocks; ++i) {
    std::size_t const firstResult = i * layout.width;
    auto const block = input.from(firstResult * layout.length);
    double* const blockPositions = positions ? positions + firstResult : nullptr;
    if (layout.width == 1) {
      reduceRun<Extreme>(block, layout.length, results.from(firstResult), blockPositions);
    } else {
      reduceSlices<Extreme>(block, layout, results.from(firstResult), blockPositions);
    }
  }
}

}  // namespace

template <class Extreme>
void extremeAlongDimension(int numOutputs, qxArray* outputs[], int numInputs, qxArray const* inputs[]) {
  arguments::checkInputCount(numInputs, 1, 2);
  arguments::checkOutputCount(numOutputs, 2);
  qxArray const* const input = inputs[0];
  if (!isFullDouble(input) || !qxIsComplex(input)) qxErrMsgId(Vexor::datetime::xfnErrors::InvalidInput());
  Dims const dims = qxGetDimensions(input);
  std::size_t const dimension = numInputs == 2 ? GetDimArg(inputs[1]) : FindFirstNonSingleton(dims);

  auto const resultDims = reducedDimensions(dims, dimension);
  outputs[0] = createUninitInstants(resultDims);
  double* positions = nullptr;
  if (numOutputs == 2) {
    outputs[1] = qxOnes(qxGetNumberOfElements(outputs[0]), 1);
    qxSetDimensions(outputs[1], resultDims.data(), resultDims.size());
    positions = matrix::real<double>(outputs[1]).data();
  }

  if (!qxIsEmpty(input)) {
    reduce<Extreme>(instantsOf(input), Layout(dims, dimension), instantsOf(outputs[0]), positions);
  }
  qxFreeImagIfZero(outputs[0]);
}

template void extremeAlongDimension<Minimum>(int, qxArray*[], int, qxArray const*[]);
template void extremeAlongDimension<Maximum>(int, qxArray*[], int, qxArray const*[]);

}  // namespace datetime
