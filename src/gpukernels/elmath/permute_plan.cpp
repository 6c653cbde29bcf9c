#include "gpukernels/elmath/permute_plan.hpp"

#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>

#include "gpukernels/elmath/tile.hpp"
#include "gpukernels/util/host_device_math.hpp"

namespace gpuruntime::permute {

using gpucommon::hostDeviceMath::ceiledIntegerDivision;
using gpucommon::hostDeviceMath::roundIntegerUpToMultipleOf;
using std::size_t;

namespace {

constexpr size_t warpSize = 32;
constexpr size_t widestRow = 256;
constexpr size_t elementsPerRowThread = 64;
constexpr size_t mostTilesPerSquareBlock = 128;

// The dimension of the output that is the first of the input.
size_t iFindDimThatMapToFirstDim(Extents const& order) {
  return std::find(order.begin(), order.end(), 1) - order.begin();
}

// The dimension that gives a thread the longest walk.
size_t iIdentifyJumpDim(Extents outSize, size_t formerFirstDim) {
  if (formerFirstDim != 0) return outSize[0] < outSize[formerFirstDim] ? formerFirstDim : 0;
  outSize[0] /= widestRow;
  return std::max_element(outSize.begin(), outSize.end()) - outSize.begin();
}

void iDecideBlkParams(Plan& plan, Extents const& outSize, size_t formerFirstDim) {
  if (plan.firstDimStays) {
    plan.blockWidth = roundIntegerUpToMultipleOf(std::min(outSize[0], widestRow), warpSize);
    plan.perThread = elementsPerRowThread;
  } else {
    size_t const longer = std::max(outSize[0], outSize[formerFirstDim]);
    plan.blockWidth = longer <= tiles::tileEdge / 2 ? tiles::tileEdge / 2 : tiles::tileEdge;
    plan.perThread = std::min(ceiledIntegerDivision(longer, plan.blockWidth), mostTilesPerSquareBlock);
  }
}

void iSetupGridInfo(Plan& plan, Extents const& outSize, size_t formerFirstDim) {
  for (size_t dim = 0; dim < outSize.size(); ++dim) {
    size_t const width = dim == 0 || dim == formerFirstDim ? plan.blockWidth : 1;
    size_t const steps = dim == plan.jumpDim ? plan.perThread : 1;
    plan.tileCounts.push_back(ceiledIntegerDivision(outSize[dim], width * steps));
  }

  auto const threadsFor = [&](auto begin, auto end) {
    return std::accumulate(begin, end, plan.blockWidth, std::multiplies());
  };
  Extents const& counts = plan.tileCounts;
  auto const split = plan.firstDimStays ? counts.end() : counts.begin() + formerFirstDim;
  plan.threadsX = threadsFor(counts.begin(), split);
  plan.threadsY = plan.firstDimStays ? 1 : threadsFor(split, counts.end());
}

}  // namespace

Squeezed iComputeSqueezedSzAndOrder(std::span<size_t const> outSize, std::span<size_t const> inSize,
                                    std::span<size_t const> order) {
  Squeezed squeezed;
  std::remove_copy(inSize.begin(), inSize.end(), std::back_inserter(squeezed.inSize), 1);

  Extents kept;
  for (size_t dim = 0; dim < outSize.size(); ++dim) {
    if (outSize[dim] == 1) continue;
    squeezed.outSize.push_back(outSize[dim]);
    kept.push_back(order[dim]);
  }
  // Numbering by rank among those that are kept also drops the dimensions beyond the end of outSize.
  for (size_t const entry : kept) {
    squeezed.order.push_back(
        std::count_if(kept.begin(), kept.end(), [&](size_t other) { return other <= entry; }));
  }
  return squeezed;
}

Plan makePlan(Squeezed const& shape) {
  size_t const formerFirstDim = iFindDimThatMapToFirstDim(shape.order);
  Plan plan{};
  plan.firstDimStays = formerFirstDim == 0;
  plan.jumpDim = iIdentifyJumpDim(shape.outSize, formerFirstDim);
  iDecideBlkParams(plan, shape.outSize, formerFirstDim);
  iSetupGridInfo(plan, shape.outSize, formerFirstDim);
  return plan;
}

}  // namespace gpuruntime::permute
