/*
 * Compares the random operators with independent references: Random123 streams for the two
 * counter-based generators and a plain Python recurrence for MRG32k3a. Once the uniforms are
 * established, they serve as the input from which Python derives the expected normals and
 * integers. Draws start at several positions within a block, because a state can stop partway
 * through one.
 */
#include "tests/gpukernels/build/random_reference.hpp"
#include "tests/gpukernels/numeric.hpp"

namespace gpuruntime {
namespace {

using test::allIdentical;
using test::draw;
using CounterBasedStreams = TypeList<test::PhiloxStream, test::ThreefryStream>;
using Mrg = gpucommon::rand::MRG32K3AGenerator;

// The second and fifth components are one below their moduli, 4294967087 and 4294944443, the
// largest values that the recurrence can hold.
test::RandomState const mrgState{12345, 4294967086, 3, 4294944442, 678, 9};

TEST(Random, ExistsForItsGeneratorsAndTypes) {
  for (std::string const name : {"MRG32K3A", "Philox4x32", "ThreeFry4x64"}) {
    std::string const generator = "<gpucommon::rand::" + name + "Generator>";
    test::expectOperators(2, {"Rand" + generator, "RandNInversion" + generator});
    test::expectOperators(10, {"RandI" + generator});
    test::expectOperators(name == "MRG32K3A" ? 0 : 2, {"RandNBoxMuller" + generator});
  }
}

TEST(Rand, FollowsRandom123FromEveryPosition) {
  test::forEachType(CounterBasedStreams{}, []<class Stream>() {
    // Only the low bits of the position count.
    for (unsigned position = 0; position <= Stream::samplesPerBlock; ++position) {
      for (size_t const n : {0, 1, 9, 512, 3001}) {
        auto expected = Stream::uniforms(position % Stream::samplesPerBlock + n);
        // Drops the samples before the position. For Philox at position 1 with n = 9, ten are
        // generated and the first is removed.
        expected.erase(expected.begin(), expected.end() - n);
        test::onEveryGrid([&] {
          EXPECT_TRUE(
              allIdentical(draw<Rand<typename Stream::Generator>>(Stream::state(position), n), expected))
              << n << " from " << position;
        });
      }
    }
  });
}

TEST(Rand, FollowsThePlainRecurrenceOfMrg32k3a) {
  test::Python py;
  py.set("state", mrgState);
  py.run(R"(
    def uniforms(n, m1=4294967087, m2=4294944443):
        x, y, z = state[:3].tolist(), state[3:].tolist(), []
        for _ in range(2 * n):
            x.append((1403580 * x[-2] - 810728 * x[-3]) % m1)
            y.append((527612 * y[-1] - 1370589 * y[-3]) % m2)
            z.append((x[-1] - y[-1]) % m1 * (1 / (m1 + 1)))
        return (np.array(z[::2]) + np.array(z[1::2]) * 2.0**-24) % 1
  )");
  for (size_t const n : {0, 1, 9, 100003}) {
    auto const expected = py.get<double>("uniforms(" + std::to_string(n) + ")");
    test::onEveryGrid([&] { EXPECT_TRUE(allIdentical(draw<Rand<Mrg>>(mrgState, n), expected)); });
  }
  // Equal components give 0, not the modulus.
  EXPECT_TRUE(allIdentical(draw<Rand<Mrg>>(test::RandomState(6), 1), {0}));
  // A state of zeros stays zero, so the uniform is 0, whose normal quantile is minus infinity.
  EXPECT_TRUE(allIdentical(draw<RandNInversion<Mrg>>(test::RandomState(6), 1), {-INFINITY}));
}

template <class Generator>
void checkConversions(test::RandomState const& state) {
  test::Python py;
  py.run("from scipy.special import ndtri");
  // The double uniforms become the reference for every conversion below, which must therefore use
  // exactly one sample per element.
  py.set("u", draw<Rand<Generator>>(state, 999));
  EXPECT_TRUE(allIdentical(draw<Rand<Generator>, float>(state, 999), py.get<float>("u")));
  EXPECT_TRUE(test::allClose(py, draw<RandNInversion<Generator>>(state, 999), "ndtri(u)", 16));
  EXPECT_TRUE(test::allClose(py, draw<RandNInversion<Generator>, float>(state, 999), "ndtri(u)", 1));
  test::forEachType(RealTypes{}, [&]<class T>() {
    EXPECT_TRUE(
        allIdentical(draw<RandI<Generator>, T>(state, 999, 3, 100), py.get<T>("3 + np.floor(98 * u)")));
  });
  // The bounds exceed the type, and only the result saturates: u = 0.3 gives -200, stored as -128.
  // Clamping the bounds first would change the distribution.
  EXPECT_TRUE(allIdentical(draw<RandI<Generator>, signed char>(state, 999, -500, 499),
                           py.get<signed char>("np.clip(np.floor(1000 * u) - 500, -128, 127)")));
  // Reversed bounds give a count of 3 - 5 + 1 = -1, so any u strictly between 0 and 1 yields 5 +
  // floor(-u) = 4.
  EXPECT_TRUE(allIdentical(draw<RandI<Generator>, int>(state, 2, 5, 3), {4, 4}));
}

TEST(Random, ConvertsOneSampleIntoEachElement) {
  checkConversions<Mrg>(mrgState);
  checkConversions<test::PhiloxStream::Generator>(test::PhiloxStream::state(1));
  checkConversions<test::ThreefryStream::Generator>(test::ThreefryStream::state(3));
}

TEST(RandNBoxMuller, PairsSamplesByTheirPlaceInTheStream) {
  test::Python py;
  test::forEachType(CounterBasedStreams{}, [&]<class Stream>() {
    using Operation = RandNBoxMuller<typename Stream::Generator>;
    // The 1010 uniforms make as many normals, enough for 1001 values from the last position
    // tested, 3.
    py.set("u", Stream::uniforms(1010));
    // Each pair of uniforms gives one complex number, and the view lays out its cosine and sine
    // parts as neighbours.
    py.run("normal = (np.sqrt(-2 * np.log(u[::2])) * np.exp(2j * np.pi * u[1::2])).view(float)");
    for (unsigned position = 0; position < Stream::samplesPerBlock; ++position) {
      // Position 1 begins with the sine part of the first pair. Pairing from the first value drawn
      // instead would combine the wrong uniforms.
      std::string const expected = "normal[" + std::to_string(position) + ":][:1001]";
      EXPECT_TRUE(test::allClose(py, draw<Operation>(Stream::state(position), 1001), expected, 8));
      EXPECT_TRUE(test::allClose(py, draw<Operation, float>(Stream::state(position), 1001), expected, 1));
    }
  });
}

}  // namespace
}  // namespace gpuruntime
