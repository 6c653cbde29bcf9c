/*
 * Tests what the readers have in common: the conversion of frames into planes of columns, the
 * loading, choice and unloading of plugins, the running of child processes, and the non-lossy
 * ASCII encoding. The plugin tests load the installed libraries and mostly open files that ffmpeg
 * has just made. The frame test computes the expected bytes with a formula of its own.
 */
#include <gtest/gtest.h>

#include "platform/foundation/i18n.hpp"
#include "platform/foundation/process.hpp"
#include "platform/media/video/frame/frame.hpp"
#include "platform/media/video/qtkit/text.hpp"
#include "tests/support/paths.hpp"
#include "tests/video/fixtures.hpp"

namespace test {
namespace {

TEST(Frames, EveryKindBecomesPlanesOfColumns) {
  struct Case {
    std::uint32_t kind;
    std::string order;  // of the samples in a pixel, or of the planes
    bool planar;
    std::size_t bytes;
    bool bottomUp = false;
  };
  for (Case const& c : std::vector<Case>{{0x01030101, "bgr", false, 1, true},
                                         {0x11010100, "r", false, 1, true},
                                         {0x01030000, "rgb", false, 1},
                                         {0x01030002, "rgba", false, 1},
                                         {0x01030004, "argb", false, 1},
                                         {0x02030000, "rgb", true, 1},
                                         {0x02030008, "rgb", true, 1},
                                         {0x02030001, "rgb", true, 2},
                                         {0x02030003, "rgb", true, 2},
                                         {0x11010000, "r", true, 1},
                                         {0x11010017, "r", true, 1},
                                         {0x11010004, "r", true, 2},
                                         {0x11010009, "r", true, 2}}) {
    std::size_t const samples = c.order.size();
    std::string stored(kWidth * kHeight * samples * c.bytes, 0);
    // Spreads the values so that a shifted row, column or sample shows up in the comparison.
    for (std::size_t i = 0; i < stored.size(); ++i) stored[i] = i * 2654435761u >> 13;
    std::string expected;
    // One sample gives only the plane r. With four, the loop still covers just r, g and b, so
    // alpha is expected to vanish.
    for (char const colour : std::string("rgb").substr(0, samples)) {
      // i runs in the order of the output, down each column. i = 71 is row 1 of column 1: stored
      // pixel 39 from the top, or 68 * 38 + 1 = 2585 when the rows are bottom-up. k is the place
      // of the colour in the stored order, 2 for r in "bgr".
      for (std::size_t i = 0, k = c.order.find(colour); i < kWidth * kHeight; ++i) {
        std::size_t const pixel =
            (c.bottomUp ? kHeight - 1 - i % kHeight : i % kHeight) * kWidth + i / kHeight;
        expected +=
            stored.substr((c.planar ? k * kWidth * kHeight + pixel : pixel * samples + k) * c.bytes, c.bytes);
      }
    }

    std::unique_ptr<vcapframekit::Frame> const frame(
        vcapframekit::frameFactory(vcapframekit::frametypes::FRAMETYPE(c.kind), kWidth, kHeight));
    auto const [rows, columns, planes] = frame->dimensions();
    // bits() counts one sample, so the three dimensions and it together must give the size in
    // bytes.
    EXPECT_EQ(rows * columns * planes * frame->bits() / 8, expected.size());
    std::string out(frame->size(), '?');
    frame->fill(stored.data());
    frame->writeOut({bytesOf(out)});
    EXPECT_TRUE(out == expected) << std::hex << c.kind;
  }
}

TEST(Plugins, AnnounceFormatsAndPriorities) {
  for (auto const& [library, extension, description, priority] :
       {std::tuple{"libmjpegreader", "avi", "AVI File", 3},
        {"libmj2reader", "mj2", "Motion JPEG2000", 3},
        {"libqtkitreader", "mov", "QuickTime movie", 2}}) {
    Plugin const plugin(library);
    auto const formats = plugin.control().getSupportedFormats();
    EXPECT_EQ(formats.at(0).extension, extension);
    EXPECT_EQ(formats.at(0).description, description);
    EXPECT_EQ(plugin.control().getPriority(), priority);
    for (FileFormatInfo const& format : formats) EXPECT_NE(format.extension, "m4a");
  }
  // A library that loads but is no plugin must be refused with an exception of the framework.
  EXPECT_THROW(Plugin("libmediaframe"), PluginRequirementException);
}

TEST(Plugins, OneWorksOnAfterAnotherIsUnloaded) {
  TempFolder const folder;
  std::string const path = makeVideo(folder / "a.avi", 4, "-c:v rawvideo -pix_fmt bgr24");
  // Held in an optional so that the test decides when the library is unloaded, while the reader of
  // the other plugin is still open.
  std::optional<Plugin> first(std::in_place, "libmj2reader");
  Plugin const second("libmjpegreader");
  auto const reader = open(second, path);
  // The exception comes from code in the library, and EXPECT_THROW is done with it before the
  // unloading below.
  EXPECT_THROW(open(*first, path), InitializationFailedException);
  first.reset();
  // Shows that nothing keeps the library in memory; otherwise the frames read next would prove
  // little.
  EXPECT_FALSE(isLoaded(installedPath("libmj2reader.so")));
  expectFrames(*reader, decodeWithFfmpeg(path));
}

TEST(Plugins, AreTriedByPriorityUntilOneAccepts) {
  TempFolder const folder;
  // Listed against their priorities, 2 before 3. The answer "Motion JPEG" below shows that the
  // list order does not decide.
  PluginSet const plugins({"libqtkitreader", "libmjpegreader"});
  auto const codecOf = [&](std::string const& path) {
    return plugins.open(fl::i18n::to_ustring(path))->getVideoCodec();
  };
  EXPECT_EQ(codecOf(makeVideo(folder / "a.AVI", 2, "-c:v mjpeg")), "Motion JPEG");
  // libmjpegreader takes only uncompressed and Motion JPEG data, so this file falls through to the
  // other plugin.
  EXPECT_EQ(codecOf(makeVideo(folder / "b.avi", 2, "-c:v mpeg4")), "mpeg4");
  EXPECT_THROW(codecOf(folder / "absent.avi"), InitializationFailedException);
}

TEST(Plugins, RefuseANameWithANullCharacter) {
  TempFolder const folder;
  // The part before the null character names a real video. A reader that passed the name on as a C
  // string would open that file and succeed.
  std::string const name = makeVideo(folder / "a.avi", 1, "-c:v mjpeg") + '\0' + "b";
  for (char const* const library : {"libmjpegreader", "libmj2reader", "libqtkitreader"}) {
    EXPECT_THROW(open(Plugin(library), name), InitializationFailedException) << library;
  }
}

TEST(Process, GivesAllOutputAndTheStatus) {
  using namespace fl::process;
  auto const outcome = [](command const& what) {
    iopipe pipe(iopipe::binary);
    process child(what, context{.std_out = pipe_to(pipe)});
    // The output is read before the status is asked for. A child with more output than the pipe
    // holds, like the 300000 bytes below, would otherwise block while its parent waits for it.
    std::string const output = pipe.read_to_end();
    return std::pair(output, child.exit_status());
  };
  // The text comes back unexpanded, so no shell stands between.
  EXPECT_EQ(outcome({"/bin/echo", {"$HOME; a"}}), std::pair(std::string("$HOME; a\n"), 0));
  EXPECT_EQ(outcome({"/bin/sh", {"-c", "head -c 300000 /dev/zero; exit 3"}}),
            std::pair(std::string(300000, 0), 3));
  // A child ended by a signal reports 128 plus its number, here 9.
  EXPECT_EQ(outcome({"/bin/sh", {"-c", "kill -9 $$"}}).second, 137);
  EXPECT_THROW(outcome({"/absent", {}}), std::system_error);
}

TEST(Strings, NonLossyAsciiGoesBothWays) {
  using namespace qtkit;
  // The raw string holds an escaped backslash, é as octal 351 and the euro sign as four
  // hexadecimal digits.
  std::string const encoded = R"(a\\\351\u20ac)";
  NSString const text = NSString::stringWithCString(encoded, NSNonLossyASCIIStringEncoding).value();
  EXPECT_TRUE(text.characters() == u"a\\é€");
  EXPECT_EQ(text.cStringUsingEncoding(NSNonLossyASCIIStringEncoding), encoded);
  // Refused are a byte beyond ASCII, an escape with too few digits and one whose digit is not
  // octal.
  for (char const* const bad : {"\xe9", "\\u12", "\\9xy"})
    EXPECT_FALSE(NSString::stringWithCString(bad, NSNonLossyASCIIStringEncoding));
}

}  // namespace
}  // namespace test
