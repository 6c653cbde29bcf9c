// The search of IsMember2Arg with locations in a long set that has cells or splitters: 32 queries a thread,
// and a location read without a branch.
//
// It is a file of its own, linked after every other file of the library, so that the code of the other
// searches keeps the place it has without it: put among them, its kernels moved theirs by up to 80 KiB, and
// calls that they alone answer took up to 6.5% longer on the CPU device, for no change of their own.

#include <boost/preprocessor/seq/for_each.hpp>

#include "gpukernels/indexing/ismember_search.hpp"
#include "platform/device/access.hpp"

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

template <class T, size_t Size>
struct LocateGuidedKernel : GroupKernel<LocateGuidedKernel<T, Size>> {
  static VX_DEVICE void run(size_t group, size_t numQueries, T const* query, SortedSet set, SearchGuide guide,
                            double const* setLocations, bool* isMember, double* locations) {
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
