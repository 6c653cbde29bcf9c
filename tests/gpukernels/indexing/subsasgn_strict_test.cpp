/*
 * Lets many threads assign to the same element of a 2 x 2 x 2 array and checks that one source
 * value survives there whole while the other seven elements stay zero. Each value is a pair {i,
 * -i}, so halves from two different stores would match no source value.
 */
#include <algorithm>

#include "gpukernels/indexing/subsasgn.hpp"
#include "tests/support/device.hpp"

namespace gpuruntime {
namespace {

using R = RangeSubs;

// Every subscript is 2, so all threads of several blocks store into one element.
template <class J, class K>
void expectOneWholeValue(J subs2, K subs3, size_t target) {
  constexpr long long n = 600;
  std::vector<longlong2> values;
  for (long long i = 1; i <= n; ++i) values.push_back({i, -i});
  test::DeviceArray<longlong2> const in(values), out(std::vector<longlong2>(8));
  typename Subsasgn3D<R, J, K>::template Invoker<longlong2>()(nullptr, n, out.data(), in.data(), 2, n / 2,
                                                              {2, 0}, 2, 2, subs2, 2, 1, subs3);
  auto const result = out.read();
  EXPECT_EQ(std::ranges::count(values, result[target]), 1) << result[target];
  EXPECT_EQ(std::ranges::count(result, longlong2{}), 7);
}

TEST(Subsasgn, LeavesOneWholeValueWhereSubscriptsRepeat) {
  test::inBothModes([] {
    // A range {2, 0} starts at 2 and never advances. The first subscript gives offset 1, the
    // second adds 2 and the third adds 4, hence targets 1, 3 and 7.
    expectOneWholeValue(NoSubs{}, NoSubs{}, 1);
    expectOneWholeValue(R{2, 0}, NoSubs{}, 3);
    expectOneWholeValue(R{2, 0}, R{2, 0}, 7);
  });
}

}  // namespace
}  // namespace gpuruntime
