/*
 * Checks the audio sample converters against two independent references, a NumPy model run in
 * Python and the ffmpeg program. The first test lets the model encode a set of levels as source
 * bytes, converts those with the function under test, and compares the result byte for byte with
 * the model's own conversion, for interleaved and per-channel layouts, with and without a channel
 * map. The second converts a sine wave to four formats and compares levels, allowing one
 * quantisation step for the integer ones.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "platform/media/audio/audio_copy.hpp"
#include "tests/support/files.hpp"
#include "tests/support/process.hpp"
#include "tests/support/python.hpp"

namespace {

using enum AudioDataType;

// The sample types in NumPy's terms. A level has full scale at -1 and 1.
constexpr char kModel[] = R"(
  BITS = {2: 8, 3: 8, 4: 16, 5: 16, 6: 32, 7: 32, 9: 24, 10: 24}
  REAL = {0: '<f8', 1: '<f4'}
  def middle(t): return 2 ** (BITS[t] - 1) if t in (3, 5, 7, 10) else 0

  def quantise(level, t):
      if t in REAL: return level.astype(REAL[t]).astype(float)
      level = np.nan_to_num(level, posinf=9, neginf=-9)
      if t == 8: return (level != 0).astype(float)
      full = 2.0 ** (BITS[t] - 1)
      return np.clip(np.rint(level * full), -full, full - 1) / full

  def encode(level, t):
      level = np.ascontiguousarray(quantise(level, t)).ravel()
      if t in REAL: return level.astype(REAL[t]).tobytes()
      if t == 8: return level.astype('u1').tobytes()
      steps = (level * 2 ** (BITS[t] - 1) + middle(t)).astype('<i8')
      return steps.view('u1').reshape(-1, 8)[:, :BITS[t] // 8].tobytes()

  def convert(level, source, target):
      level = quantise(level, source)
      return encode(level if source == target else np.nan_to_num(level), target)

  special = [0, 1, -1, 1.5, -7, np.nan, 0.5 / 128, 1.5 / 128, 2.0 ** -31, 1 - 2.0 ** -33]
  x = np.concatenate([special, np.random.default_rng(1).uniform(-1, 1, 50)]).reshape(20, 3)  # frames
  routed = np.zeros((20, 4))
  routed[:, [3, 0, 2]] = x
)";

TEST(AudioCopy, EveryPairOfTypesAgreesWithNumPyInEveryLayout) {
  test::Python py;
  py.run(kModel);
  constexpr int kMap[] = {3, 0, 2};
  // Codes 0 to 10 are all the types that the model knows. The model quantises a level to the
  // source type before it encodes either side, so both start from the same rounded value. From 0
  // to 4, for instance, 1.5 clips to 32767/32768 and NaN becomes 0.
  for (int s = 0; s < 11; ++s) {
    for (int t = 0; t < 11; ++t) {
      SCOPED_TRACE(std::to_string(s) + " to " + std::to_string(t));
      AudioDataType const from{s};
      AudioDataType const to{t};
      auto const source = [&](std::string const& levels) {
        return py.text("encode(" + levels + ", " + std::to_string(s) + ")");
      };
      auto const expected = [&](std::string const& levels) {
        return py.text("convert(" + levels + ", " + std::to_string(s) + ", " + std::to_string(t) + ")");
      };
      // The filler makes a sample that the copy left unwritten show up in the comparison.
      auto const blank = [&](std::size_t samples) { return std::string(samples * bytesPerSample(to), '?'); };

      std::string out = blank(60);
      MM_GetAudioTransposeCopyFcn(from, to, true)(source("x").data(), out.data(), 20, 3, 20);
      EXPECT_EQ(out, expected("x.T"));
      out = blank(45);
      // Copies 15 of 20 frames while the columns stay 20 samples apart, so a mix-up of frame count
      // and stride would fail. 15 * 3 gives the 45 samples.
      MM_GetAudioTransposeCopyFcn(from, to, false)(source("x.T").data(), out.data(), 15, 3, 20);
      EXPECT_EQ(out, expected("x[:15]"));
      out = blank(60);
      // Output column c comes from source channel kMap[c], so column 0 is channel 3.
      MM_GetAudioConvertCopyWithMapFcn(from, to, true)(source("routed").data(), out.data(), 20, 20, 4, 3,
                                                       kMap);
      EXPECT_EQ(out, expected("x.T"));
      out = blank(60);
      // Here column c goes to channel kMap[c]. Channel 1 has no entry and must be written as
      // silence, which is the middle value for an unsigned type; 15 * 4 gives 60 samples.
      MM_GetAudioConvertCopyWithMapFcn(from, to, false)(source("x.T").data(), out.data(), 20, 15, 3, 4, kMap);
      EXPECT_EQ(out, expected("routed[:15]"));
    }
  }
  EXPECT_EQ(MM_GetAudioTransposeCopyFcn(Double, AudioDataType{11}, true), nullptr);
}

TEST(AudioCopy, IsWithinOneStepOfFfmpeg) {
  std::vector<double> levels(1000);
  // An amplitude of 1.1 passes full scale, so clipping is compared too.
  for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = 1.1 * std::sin(0.37 * i);
  test::TempFolder const folder;
  std::string const input =
      folder.write("in", {reinterpret_cast<char const*>(levels.data()), 8 * levels.size()});
  auto const toLevels = [&](std::string const& samples, AudioDataType type) {
    std::vector<double> result(samples.size() / bytesPerSample(type));
    MM_GetAudioTransposeCopyFcn(type, Double, true)(samples.data(), result.data(), result.size(), 1, 0);
    return result;
  };

  // A step of an n-bit type is 2^-(n-1), so 16 bits give 2^-15. Floats must agree exactly.
  for (auto const& [format, type, step] : {std::tuple{"u8", UInt8, 0x1p-7},
                                           {"s16le", Int16, 0x1p-15},
                                           {"s24le", Int24, 0x1p-23},
                                           {"f32le", Single, 0.0}}) {
    std::string ours(levels.size() * bytesPerSample(type), 0);
    MM_GetAudioTransposeCopyFcn(Double, type, false)(levels.data(), ours.data(), levels.size(), 1, 0);
    std::string const theirs =
        test::runProgram({"ffmpeg", "-f", "f64le", "-i", input, "-f", format, "-"}).out;
    EXPECT_THAT(toLevels(ours, type), testing::Pointwise(testing::DoubleNear(step), toLevels(theirs, type)))
        << format;
  }
}

}  // namespace
