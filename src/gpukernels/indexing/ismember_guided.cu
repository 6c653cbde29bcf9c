// The search of IsMember2Arg with locations in a long set that has cells or splitters: 32 queries a thread,
// and a location read without a branch.
//
// It is a file of its own, linked after every other file of the library, so that the code of the other
// searches keeps the place it has without it: put among them, its kernels moved theirs by up to 80 KiB, and
// calls that they alone answer took up to 6.5% longer on the CPU device, for no change of their own.

#include <boost/preprocessor/seq/for_each.hpp>

#include "gpukernels/indexing/ismember_search.hpp"
#include "platform/device/access.hpp"
#include "platform/device/prefetch_kept.hpp"

// Filler at the end of the library's read-only data, which the linker places ahead of all code: this file's
// unwind entries lengthen that data by 0x420 bytes, and the filler makes the code after it move by a whole
// page, 4 KiB, so that every function of the other files keeps its place within its page (moved by some
// 0x440 bytes, calls that this file does not answer took 1.4 to 3.1% longer on the CPU device). Its size
// follows the unwind entries of this file and of launchLocating in ismember.cu, and must be set again when
// they change: the library's code then begins a whole page after where it begins without them (`readelf -S`,
// the address of .text).
asm(".pushsection .rodata.ismember_guided_fill,\"a\",@progbits\n.skip 0xbe0\n.popsection\n");

namespace gpuruntime {
namespace {

// A group this large keeps more of the reads of the guide, the set and the locations waiting at once, which
// pays for its longer arrays (measured on the CPU device, 10^7 doubles in an even set of 10^6 with locations:
// 0.8 of the time of groups of 16; groups of 64 gain nothing more).
constexpr size_t guidedGroupSize = 32;

// A set whose entries, locations and cells take at least this many bytes has its reads asked for ahead of the
// groups that need them. A smaller one stays mostly in the processor's caches, where asking only adds work
// (measured on the CPU device, 6 cores, sets of 2^16 to 750,000 entries, 12.9 MiB: 1.0 to 1.4 times the time
// without; from 880,000 entries, 15.1 MiB, up to 4*10^6: 0.6 to 0.97 times).
constexpr size_t minLookAheadBytes = size_t{14} << 20;

// The queries of group `group`, if the call has it: where it begins and how many it holds.
template <size_t Size>
VX_DEVICE size_t groupLength(size_t group, size_t numQueries) {
  size_t const first = group * Size;
  return first >= numQueries ? 0 : numQueries - first < Size ? numQueries - first : Size;
}

// A group's search in a set with cells reads a cell's start, then the entries there, then a location, each
// read waiting for the one before it. A thread that runs groups one after another asks, while it searches
// one, for the cells' starts of the group two after it, and, from the starts so brought in, for the first
// entry and location of each cell of the next group: so each read finds its line on its way, and the three
// wait side by side rather than one after another (measured on the CPU device, 10^7 doubles in an even set of
// 10^6 with locations: 0.70 to 0.73 of the time on 6 cores, 0.73 to 0.8 on 15).
template <class T, size_t Size>
VX_DEVICE void lookAhead(size_t group, size_t numQueries, T const* query, SortedSet const& set,
                         Cells const& cells, double const* setLocations) {
  size_t const next = group + 1, after = group + 2;
  for (size_t k = 0, count = groupLength<Size>(after, numQueries); k < count; ++k) {
    device::prefetchKept(cells.starts +
                         cells.of(static_cast<double>(device::load(query + after * Size + k))));
  }
  for (size_t k = 0, count = groupLength<Size>(next, numQueries); k < count; ++k) {
    size_t const start = cells.starts[cells.of(static_cast<double>(device::load(query + next * Size + k)))];
    // A cell after the last entry starts at the set's end.
    size_t const entry = start < set.size ? start : set.size - 1;
    device::prefetchKept(set.entries + entry);
    device::prefetchKept(setLocations + entry);
  }
}

template <class T, size_t Size>
struct LocateGuidedKernel : GroupKernel<LocateGuidedKernel<T, Size>> {
  static VX_DEVICE void run(size_t group, size_t numQueries, T const* query, SortedSet set, SearchGuide guide,
                            double const* setLocations, bool* isMember, double* locations) {
    if (guide.cells.count != 0 &&
        set.size * 2 * sizeof(double) + guide.cells.count * sizeof(unsigned) >= minLookAheadBytes) {
      lookAhead<T, Size>(group, numQueries, query, set, guide.cells, setLocations);
    }
    QueryGroup<T, Size> queries(group, numQueries);
    for (size_t k = 0; k < Size; ++k) queries.value[k] = device::load(query + queries.at(k));
    searchGroup(queries, set, guide, setLocations);
    for (size_t k = 0; k < queries.count; ++k) {
      // Without a branch, which members as many as not would mispredict in a set that ascends (measured,
      // 10^7 doubles in an even set of 10^6: 0.9 of the time of the branch): a query that is none reads the
      // location of entry 0, which a set that is searched always has, and keeps none of its bits.
      bool const member = queries.found(set, k);
      size_t const kept = size_t{0} - member;
      double const location = setLocations[queries.lower[k] & kept];
      isMember[queries.first + k] = member;
      locations[queries.first + k] = device::bitCast<double>(device::bitCast<size_t>(location) & kept);
    }
  }
};

}  // namespace

template <class T>
cudaError_t locateGuided(cudaStream_t stream, GuidedSet const& set, size_t numQueries, T const* query,
                         double const* setLocations, bool* isMember, double* locations) {
  SortedSet const sorted(set.entries, set.size, 0);
  SearchGuide const guide{SortedSet(set.splitters, set.numSplitters, 0),
                          Cells{set.least, set.scale, set.starts, set.numCells}};
  return fixed1dblock::launchWithDeviceFunctor<LocateGuidedKernel<T, guidedGroupSize>>(
      stream, groupCount(numQueries, guidedGroupSize), groupBlockSize, numQueries, query, sorted, guide,
      setLocations, isMember, locations);
}

#define VX_DETAIL_LOCATE_GUIDED(unused, data, T)                                                        \
  template cudaError_t locateGuided<T>(cudaStream_t, GuidedSet const&, size_t, T const*, double const*, \
                                       bool*, double*);
BOOST_PP_SEQ_FOR_EACH(VX_DETAIL_LOCATE_GUIDED, ~, VX_GUIDED_TYPES)
#undef VX_DETAIL_LOCATE_GUIDED

}  // namespace gpuruntime

// Filler after this file's code, the last of the library, so that the look-ahead above and it lengthen the
// code by a whole page, 4 KiB, and the library's data after it keeps its place within its pages. Its size
// follows this file's code and must be set again when that changes (`readelf -lW`: the first writable
// segment then begins 0x1000 after where it begins without the look-ahead).
asm(".pushsection .text.ismember_guided_tail,\"ax\",@progbits\n.skip 0x390, 0xcc\n.popsection\n");
