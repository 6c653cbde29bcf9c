/*
 * Tests libmj2reader on Motion JPEG 2000 files that the suite writes itself. noise() supplies
 * samples, Mj2Track encodes them as codestreams, mj2File() wraps the tracks, and the frames read
 * back are compared with the samples put in or with what ffmpeg and opj_decompress make of them.
 * Two tests read in a child process, since they limit its memory or count its page faults.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/process.hpp"
#include "tests/video/mj2_writer.hpp"

namespace test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr std::size_t kPixels = kWidth * kHeight;

// The state lives on between calls, so successive frames differ. The top bits of each number are
// used, as the low ones of such a generator repeat quickly. Signed samples are shifted by half the
// range, 12 bits to -2048 to 2047, and wrap into two's complement. More than 8 bits take two
// bytes.
std::string noise(std::size_t samples, int bits = 8, bool isSigned = false) {
  static std::uint32_t state = 1;
  std::string bytes;
  while (samples-- > 0) {
    state = state * 1664525 + 1013904223;
    bytes += littleEndian((state >> (32 - bits)) - (isSigned ? 1u << (bits - 1) : 0), bits > 8 ? 2 : 1);
  }
  return bytes;
}

class Mj2Reader : public testing::Test {
 protected:
  // Fills the track with noise, and answers what a reader should deliver.
  static std::string addFrames(Mj2Track& track, int frames) {
    // Made for tracks of the default size, as the number of samples rests on kPixels. The samples
    // lie plane after plane, so toColumns() treats each plane as a frame with one sample per
    // pixel.
    std::string expected;
    while (frames-- > 0) {
      std::string const planes = noise(track.components * kPixels, track.bits, track.isSigned);
      track.addFrame(planes);
      expected += toColumns(planes, 1, track.bits > 8 ? 2 : 1);
    }
    return expected;
  }

  auto openTracks(std::vector<Mj2Track> const& tracks) {
    // The running number gives each file its own name, so several readers can be open side by
    // side.
    return open(plugin, folder.write(std::to_string(files++) + ".mj2", mj2File(tracks)));
  }

  Plugin const plugin{"libmj2reader"};
  TempFolder const folder;
  int files = 0;
};

TEST_F(Mj2Reader, DeliversEverySampleTypeExactly) {
  for (auto const& [components, bits, isSigned, format] : {std::tuple{3, 8, false, "RGB24"},
                                                           {3, 12, false, "RGB48"},
                                                           {3, 8, true, "RGB24 Signed"},
                                                           {3, 12, true, "RGB48 Signed"},
                                                           {1, 8, false, "Mono8"},
                                                           {1, 12, false, "Mono16"},
                                                           {1, 8, true, "Mono8 Signed"},
                                                           {1, 16, true, "Mono16 Signed"}}) {
    SCOPED_TRACE(format);
    Mj2Track track{{}, components, bits, isSigned, Mj2Track::enumeratedColour(components == 1 ? 17 : 16)};
    // Tied to the sign merely so that both widths of offset are covered without more cases.
    track.wideOffsets = isSigned;
    std::string const expected = addFrames(track, 4);
    auto const reader = openTracks({track});
    EXPECT_EQ(reader->getVideoFormat(), format);
    EXPECT_EQ(reader->getVideoCodec(), "Motion JPEG 2000");
    // The depth counts the bits used, 36 for three components of 12, though the format's name says
    // 48.
    EXPECT_EQ(reader->getBitDepth(), components * bits);
    EXPECT_EQ(reader->isVideoSigned(), isSigned);
    EXPECT_EQ(reader->getDuration(), 0.16);
    expectFrames(*reader, expected);
  }
}

TEST_F(Mj2Reader, TakesTheFirstVideoTrackWithFramesAndEndsRangesShort) {
  Mj2Track video;
  std::string const expected = addFrames(video, 5);
  // Lets ffmpeg read the file first, so that an error in the writer is not taken for one in the
  // reader.
  EXPECT_TRUE(decodeWithFfmpeg(folder.write("alone.mj2", mj2File({video}))) == expected)
      << "The writer is at fault.";

  Mj2Track const sound{.codestreams = {"sound"}, .handler = "soun"};
  // The sound track and the video track without frames have to be passed over.
  auto const reader = openTracks({sound, Mj2Track(), video});
  // Of the frames 3 to 9 only 3 and 4 exist, and just these are delivered.
  EXPECT_TRUE(readRange(*reader, 3, 9) == expected.substr(3 * kFrameBytes));
  // Cut to 32 bits, this index would be 0 and deliver a frame.
  EXPECT_EQ(readRange(*reader, 1L << 32, 1L << 32), "");
  reader->setCurrentTime(-1);
  EXPECT_THROW(readOn(*reader), ReadFailedException);
  reader->resetVideo();
  EXPECT_NE(reader->getCurrentTime(), 0);
  EXPECT_THROW(openTracks({sound, Mj2Track()}), NoVideoException);
}

TEST_F(Mj2Reader, UpsamplesAndConvertsAsOpjDecompressDoes) {
  // Colour space 18 has to be converted to RGB and gets a tolerance of 1 below. 16 is RGB already
  // and must match exactly; there the tool upsamples only when told to.
  for (auto const& [space, subsampling, option] :
       {std::tuple{18, "@1x1:2x2:2x2", ""}, {16, "@2x2:1x1:2x2", " -upsample"}}) {
    Mj2Track track{.codestreams = {}, .colour = Mj2Track::enumeratedColour(space)};
    // One component is full and two have a quarter of the samples, which makes one and a half
    // planes: 3990 samples for 2660 pixels.
    track.addFrame(noise(kPixels * 3 / 2), subsampling);
    run("opj_decompress -i " + folder.write("a.j2k", track.codestreams[0]) + " -o " + folder / "a.raw" +
        option);
    std::string expected = toColumns(readFile(folder / "a.raw"), 1);
    std::string frame = readRange(*openTracks({track}), 0, 0);
    ASSERT_EQ(frame.size(), expected.size());
    // It truncates where we round.
    for (std::size_t i = 0; i < frame.size(); ++i)
      ASSERT_NEAR(bytesOf(frame)[i], bytesOf(expected)[i], space == 18) << i;
  }
}

TEST_F(Mj2Reader, HonoursOriginPaletteAndChannelOrder) {
  // One component holds indices of 0 and 1. The boxes added below turn it into three colours.
  Mj2Track track{.codestreams = {}, .components = 1, .colour = Mj2Track::profileColour("RGB ")};
  std::string const indices = noise(kPixels, 1);
  track.addFrame(indices, "", "-n 2 -d 5,3");
  std::string definitions = bigEndian(3, 2);
  // Each channel gets its number, a type of 0 and the colour it stands for, the last two written
  // as one number of 4 bytes. Channel 0 stands for colour 3, which is blue, and channel 2 for red,
  // so the order is reversed.
  for (int channel = 0; channel < 3; ++channel)
    definitions += bigEndian(channel, 2) + bigEndian(3 - channel, 4);
  // The palette has two entries of three columns, with each depth stored less one. cmap sends
  // component 0 through columns 0, 1 and 2 in turn. Index 1 thus yields B, G, R, which the channel
  // definitions put in order as R, G, B.
  track.moreHeaderBoxes = box("pclr", bigEndian(2, 2) + "\3\7\7\7bgrBGR") + box("cdef", definitions) +
                          box("cmap", bigEndian(0x100, 4) + bigEndian(0x101, 4) + bigEndian(0x102, 4));
  std::string expected;
  for (char const* const column : {"rR", "gG", "bB"}) {
    for (unsigned char const index : toColumns(indices, 1)) expected += column[index];
  }
  EXPECT_TRUE(readRange(*openTracks({track}), 0, 0) == expected);
}

TEST_F(Mj2Reader, RefusesWhatItCannotReadAndClosesTheFile) {
  // The iterator itself has the directory open while it counts, in both counts alike, so it
  // doesn't affect the comparison.
  auto const descriptors = [] { return std::distance(std::filesystem::directory_iterator("/dev/fd"), {}); };
  auto const before = descriptors();
  EXPECT_THAT([&] { open(plugin, folder / "absent"); },
              ThrowsMessage<UnexpectedException>(HasSubstr("absent")));
  EXPECT_THROW(open(plugin, makeVideo(folder / "a.mj2", 1, "-c:v libopenjpeg -f mov")),
               InitializationFailedException);

  Mj2Track track{.codestreams = {}, .components = 4};
  addFrames(track, 1);
  for (std::string const& colour :
       {Mj2Track::enumeratedColour(12), Mj2Track::enumeratedColour(14), Mj2Track::profileColour("2CLR")}) {
    track.colour = colour;
    EXPECT_THROW(openTracks({track}), ColorspaceConversionException);
  }
  track.codestreams[0][42] = 16;  // the first component's precision, less one
  // A new track with default fields takes over the codestream, so the colour refused above plays
  // no part.
  EXPECT_THROW(openTracks({{track.codestreams}}), BitDepthException);
  EXPECT_EQ(descriptors(), before);
}

TEST_F(Mj2Reader, EachReaderGetsItsOwnMessages) {
  Mj2Track track;
  std::string const first = addFrames(track, 1);
  Mj2Track wider{.codestreams = {}, .width = 2 * kWidth};
  wider.addFrame(noise(6 * kPixels));
  // The frames are now a good one, one of double width, one that is no codestream and one cut off
  // after 3000 bytes.
  track.codestreams.insert(track.codestreams.end(),
                           {wider.codestreams[0], "no image", track.codestreams[0].substr(0, 3000)});
  auto const reader = openTracks({track});
  // Fails in another reader first. Its message must not turn up in those of the reader tested
  // below.
  EXPECT_THROW(readRange(*openTracks({track}), 2, 2), UnexpectedException);

  EXPECT_THAT([&] { readRange(*reader, 1, 1); },
              ThrowsMessage<UnexpectedException>(testing::StartsWith("A frame differs")));
  // The reader keeps what it reported for the frame before, and the new message follows on a later
  // line.
  EXPECT_THAT([&] { readRange(*reader, 2, 2); },
              ThrowsMessage<UnexpectedException>(testing::ContainsRegex("differs.*\n.*not a JPEG 2000")));
  EXPECT_EQ(readRange(*reader, 3, 3).size(), kFrameBytes);
  // The cut frame, just read in full size, must throw while this variable is set, and an intact
  // one must not. The environment belongs to the whole process, so the variable is removed again
  // for later tests.
  setenv("OUTPUT_KAKADU_WARNING", "", 1);
  EXPECT_THROW(readRange(*reader, 3, 3), std::runtime_error);
  EXPECT_TRUE(readRange(*reader, 0, 0) == first);
  unsetenv("OUTPUT_KAKADU_WARNING");
}

// A damaged length must not make the decoder ask for gigabytes. The child that reads has only a little more
// address space than it started with; under ASan, whose shadow takes terabytes, it reads without a limit.
TEST_F(Mj2Reader, ReadsATilePartThatClaimsToRunPastTheEnd) {
  // In this style the child starts the program anew and runs this test up to the death check, so
  // it makes its own file and expectation.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Mj2Track track;
  std::string const expected = addFrames(track, 1);
  std::string& codestream = track.codestreams[0];
  std::size_t const tilePart = codestream.find("\xff\x90");
  ASSERT_NE(tilePart, std::string::npos);
  // The length follows the marker, the segment's size and the tile number, each of two bytes. The
  // new value claims almost 4 GB.
  codestream.replace(tilePart + 6, 4, "\xff\xff\xff\xf0");  // its length
  std::string const path = folder.write("long.mj2", mj2File({track}));

  auto const readWithLittleMemory = [&] {
#ifndef __SANITIZE_ADDRESS__
    std::uint64_t pages = 0;
    // The first number in statm is the size of the address space in pages. The limit lies 1 GiB
    // above it.
    std::ifstream("/proc/self/statm") >> pages;
    rlim_t const limit = pages * sysconf(_SC_PAGESIZE) + (rlim_t{1} << 30);
    rlimit const bound{limit, limit};
    if (setrlimit(RLIMIT_AS, &bound) != 0) std::exit(2);
#endif
    // Status 1 means wrong pixels, and 2 above that the limit could not be set, so a failure shows
    // its cause.
    std::exit(readRange(*open(plugin, path), 0, 0) == expected ? 0 : 1);
  };
  EXPECT_EXIT(readWithLittleMemory(), testing::ExitedWithCode(0), "");
}

// OpenJPEG allocates the planes of every frame anew, 8 MB a component at 1080p, and frees them with the
// frame. With the limits that glibc gives a process at its start, they go back to the system where they lie
// at the top of the heap, and every later frame is decoded into pages that the kernel faults in again: 15000
// to 22000 a frame here, against 1000 to 1400 where they stay. What a process did before moves those limits,
// so a fresh process of this program reads, and this one only makes the file. Sanitizers bring a heap of
// their own.
constexpr char kReadInFreshProcess[] = "VX_MJ2_FAULTS_OF";

TEST_F(Mj2Reader, KeepsFreedPlanesForTheNextFrame) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__GLIBC__)
  GTEST_SKIP() << "The heap here is not glibc's.";
#endif
  constexpr int kFrames = 5;
  // The same test plays both parts. With the variable set it is the child that reads and counts;
  // without it, it writes the file and starts that child.
  if (char const* const path = std::getenv(kReadInFreshProcess)) {
    auto const minorFaults = [] {
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      return usage.ru_minflt;
    };
    auto const reader = open(plugin, path);
    std::vector<std::uint8_t> frame(frameBytes(*reader));
    // The first frame has to fault its memory in anyway, so counting starts after it.
    reader->getFrameData(0, 0, frame.data());
    long const before = minorFaults();
    for (int i = 1; i < kFrames; ++i) reader->getFrameData(i, i, frame.data());
    std::fprintf(stderr, "faults a frame: %ld\n", (minorFaults() - before) / (kFrames - 1));
    return;
  }

  // Lies between the two ranges named above, well away from both.
  constexpr long kMostFaultsAFrame = 5000;
  constexpr int kWide = 1920, kHigh = 1080;
  Mj2Track track{.codestreams = {}, .width = kWide, .height = kHigh};
  // The order of the planes differs from RGB, which doesn't matter as the pixels are never
  // compared.
  track.addFrame(readFile(makeVideo(folder / "a.raw", 1, "-f rawvideo -pix_fmt gbrp", kWide, kHigh)), "",
                 "-r 20");
  // Encoding is slow at this size, so one codestream serves for all five frames.
  track.codestreams.resize(kFrames, track.codestreams[0]);
  setenv(kReadInFreshProcess, folder.write("1080p.mj2", mj2File({track})).c_str(), 1);
  auto const* const self = testing::UnitTest::GetInstance()->current_test_info();
  ProgramResult const child = runProgram(
      {"/proc/self/exe", std::string("--gtest_filter=") + self->test_suite_name() + "." + self->name()});
  // Tests that run later in this process must not take themselves for the child.
  unsetenv(kReadInFreshProcess);
  ASSERT_EQ(child.status, 0) << child.err;
  std::size_t const at = child.err.find("faults a frame: ");
  // A child whose filter matched no test would also end with status 0, but without this line.
  ASSERT_NE(at, std::string::npos) << child.err;
  EXPECT_LE(std::stol(child.err.substr(at + 16)), kMostFaultsAFrame) << child.err;
}

TEST_F(Mj2Reader, SurvivesDamage) {
  Mj2Track track;
  // Strong compression leaves about 200 of 7980 bytes a frame, so a good share of the damage falls
  // on headers and boxes.
  track.addFrame(noise(3 * kPixels), "", "-n 3 -r 40");
  track.codestreams.resize(3, track.codestreams[0]);
  readDamagedCopies(plugin, folder.write("a.mj2", mj2File({track})), 200);
}

}  // namespace
}  // namespace test
