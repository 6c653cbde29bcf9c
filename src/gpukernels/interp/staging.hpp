// Lets each thread work on consecutive queries, so that one bin is a good hint for the next, while device
// memory is still read and written by neighbouring threads together.

#pragma once

#include "gpukernels/launcher/fixed_block.hpp"
#include "platform/device/access.hpp"

namespace gpuruntime::interp {

// Computes out[i] from query[i] for the `capacity` queries from `first` on, as far as they lie below
// nQueries. It goes through two shared arrays of that capacity, which may be the same, and leaves them free
// for further use. Each thread that has queries calls makeMap() once, and the result for each of its
// `runLength` queries in order.
template <size_t blockSize, size_t capacity, size_t runLength, class In, class Out, class MakeMap>
VX_DEVICE void mapStaged(device::ThreadBlock const& block, Out* out, In const* query, size_t first,
                         size_t nQueries, In* stagedQueries, Out* stagedResults, MakeMap makeMap) {
  static_assert(capacity % blockSize == 0 && runLength * blockSize >= capacity);
  if (first >= nQueries) return;
  size_t const count = nQueries - first < capacity ? nQueries - first : capacity;
  auto const forEachEntry = [&](auto copy) {
    VX_UNROLL
    for (size_t start = 0; start < capacity; start += blockSize) {
      if (start < count) block.threads(count - start, [&](size_t t) { copy(start + t); });
    }
  };

  forEachEntry([&](size_t e) { stagedQueries[e] = __ldg(query + first + e); });
  block.barrier();
  block.threads((count + runLength - 1) / runLength, [&](size_t t) {
    auto map = makeMap();
    size_t const end = (t + 1) * runLength < count ? (t + 1) * runLength : count;
    for (size_t e = t * runLength; e < end; ++e) stagedResults[e] = map(stagedQueries[e]);
  });
  block.barrier();
  forEachEntry([&](size_t e) { out[first + e] = stagedResults[e]; });
  block.barrier();
}

}  // namespace gpuruntime::interp
