/*
 * Launches two kernels in both modes of the test device and reads their arrays back. In the first,
 * all threads work on the same few elements, so its results must not depend on who comes first. In
 * the second, each thread writes elements of its own with streaming stores, and the copies are
 * compared bit by bit. Arguments reach a kernel as a list of addresses, in the order of the
 * parameters of its run after the context, and the tuple that holds the values has to live until
 * the launch returns.
 */
#include "platform/device/access.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/device/launch.hpp"
#include "tests/support/device.hpp"

namespace {

// Every thread of every block hits the same addresses. Sums and bit operations give one result in
// any order; for the plain stores any thread may come last, so both halves get the same number and
// a mixture of two stores would show.
struct Contend {
  static void run(device::BlockContext const& context, unsigned* words, double2* wide, char2* narrow) {
    device::ThreadBlock(context).threads([&](unsigned t) {
      atomicAdd(words, t);
      // At most six bits get set here, so the condition holds for every thread; the load races
      // with the atomicOr of the others.
      if (device::loadRelaxed(words + 1) != ~0u) atomicOr(words + 1, 1u << t);
      atomicAnd(words + 2, ~(1u << t));
      device::storeRelaxed(wide, {1.0 * t, 1.0 * t});
      device::storeRelaxed(narrow, {static_cast<signed char>(t), static_cast<signed char>(t)});
    });
  }
};

TEST(Access, AtomicsAndRelaxedStoresMayRace) {
  test::inBothModes([] {
    test::DeviceArray<unsigned> const words{0, 0, 0x7F};
    test::DeviceArray<double2> const wide(1);
    test::DeviceArray<char2> const narrow(1);
    std::tuple const arguments(words.data(), wide.data(), narrow.data());
    auto const& [a, b, c] = arguments;
    device::launch({device::entryOf<Contend, unsigned*, double2*, char2*>(), {&a, &b, &c}},
                   {{{100}, {3, 1, 2}}, {}}, nullptr);
    // 100 blocks of 3 * 1 * 2 = 6 threads, t from 0 to 5. The sum is 100 * 15 = 1500, the bits set
    // are 0 to 5, or 0x3F, and clearing those in 0x7F leaves 0x40.
    EXPECT_EQ(words.read(), (std::vector{1500u, 0x3Fu, 0x40u}));
    EXPECT_EQ(wide.read()[0].x, wide.read()[0].y);
    EXPECT_GE(narrow.read()[0].x, 0);
  });
}

// Each block copies its stretch of every array, element by element, in reverse order.
struct CopyStreaming {
  // Thread t writes element start + t, so no two threads share a target. In the second block of
  // 32, thread 0 copies element 63 to 32 and thread 31 copies 32 to 63.
  template <class T>
  static void copy(device::ThreadBlock const& block, size_t start, T* to, T const* from) {
    block.threads(
        [&](unsigned t) { device::storeStreaming(&to[start + t], from[start + block.size() - 1 - t]); });
  }

  static void run(device::BlockContext const& context, unsigned char* bytes, unsigned char const* bytesIn,
                  float* floats, float const* floatsIn, double* doubles, double const* doublesIn,
                  double2* complexes, double2 const* complexesIn) {
    device::ThreadBlock const block(context);
    size_t const start = context.position.x * block.size();
    copy(block, start, bytes, bytesIn);
    copy(block, start, floats, floatsIn);
    copy(block, start, doubles, doublesIn);
    copy(block, start, complexes, complexesIn);
  }
};

// Whether `actual` holds the bits of `values` reversed in stretches of `stretch`: -0 and NaN payloads
// included.
template <class T>
bool holdsReversed(std::vector<T> const& actual, std::vector<T> values, size_t stretch) {
  // The length has to be a multiple of the stretch, or the last step would run past the end. The
  // test has 2048 elements in stretches of 32.
  for (auto first = values.begin(); first != values.end(); first += static_cast<std::ptrdiff_t>(stretch)) {
    std::reverse(first, first + static_cast<std::ptrdiff_t>(stretch));
  }
  // The sizes are compared first, so that memcmp stays inside both arrays. Comparing with == would
  // take -0 for 0 and find no NaN equal to itself.
  return actual.size() == values.size() &&
         std::memcmp(actual.data(), values.data(), sizeof(T) * values.size()) == 0;
}

// The stores bypass the caches on the CPU device; whoever waits for the launch must still see every one of
// them, whichever core made it.
TEST(Access, StreamingStoresOfEveryWidthAreSeenWhole) {
  constexpr size_t blocks = 64, threads = 32, n = blocks * threads;
  std::vector<unsigned char> bytes(n);
  std::vector<float> floats(n);
  std::vector<double> doubles(n);
  std::vector<double2> complexes(n);
  for (size_t i = 0; i < n; ++i) {
    // The cast keeps the low eight bits, so the bytes repeat every 256 elements, or eight blocks.
    bytes[i] = static_cast<unsigned char>(i * 7);
    floats[i] = i % 5 == 0 ? -0.0f : static_cast<float>(i) / 3;
    doubles[i] = i % 3 == 0 ? -std::nan("7") : -static_cast<double>(i) / 7;
    complexes[i] = {static_cast<double>(i), i % 2 == 0 ? -0.0 : std::nan("9")};
  }
  test::inBothModes([&] {
    test::DeviceArray<unsigned char> const bytesIn(bytes), bytesOut(n);
    test::DeviceArray<float> const floatsIn(floats), floatsOut(n);
    test::DeviceArray<double> const doublesIn(doubles), doublesOut(n);
    test::DeviceArray<double2> const complexesIn(complexes), complexesOut(n);
    std::tuple const arguments(bytesOut.data(), bytesIn.data(), floatsOut.data(), floatsIn.data(),
                               doublesOut.data(), doublesIn.data(), complexesOut.data(), complexesIn.data());
    // Targets and sources alternate, as in CopyStreaming::run.
    auto const& [a, b, c, d, e, f, g, h] = arguments;
    device::launch({device::entryOf<CopyStreaming, unsigned char*, unsigned char const*, float*, float const*,
                                    double*, double const*, double2*, double2 const*>(),
                    {&a, &b, &c, &d, &e, &f, &g, &h}},
                   {{{blocks}, {threads}}, {}}, nullptr);
    EXPECT_TRUE(holdsReversed(bytesOut.read(), bytes, threads));
    EXPECT_TRUE(holdsReversed(floatsOut.read(), floats, threads));
    EXPECT_TRUE(holdsReversed(doublesOut.read(), doubles, threads));
    EXPECT_TRUE(holdsReversed(complexesOut.read(), complexes, threads));
  });
}

}  // namespace
