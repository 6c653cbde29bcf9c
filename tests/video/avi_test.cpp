/*
 * Tests libmjpegreader on AVI files from two sources: ffmpeg encodes ordinary ones, and Avi
 * assembles the rest byte by byte to control headers, indexes and damaged frames. The expected
 * pixels come from djpeg and ffmpeg, so the reader is never compared with itself. The suite
 * encodes four JPEG frames once and shares them with their decoded pixels; most tests wrap these
 * in a new Avi, open the bytes and compare.
 */
#include <gmock/gmock.h>

#include "tests/video/fixtures.hpp"

namespace test {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

std::string u32(std::uint64_t value) { return littleEndian(value, 4); }
// The size field counts neither the header nor the padding to an even length. "odd" gets size 3
// and one zero byte, so it takes 12 bytes in all.
std::string chunk(std::string const& id, std::string const& content) {
  return id + u32(content.size()) + content + std::string(content.size() % 2, '\0');
}
std::string list(std::string const& type, std::string const& content) {
  return chunk("LIST", type + content);
}

// The values say how a reader can find the frames. With relative, idx1 counts offsets from the
// word movi, with absolute from the start of the file. openDml writes indx and ix01 in place of
// idx1, and none leaves only a walk through the chunks.
enum class Index { none, relative, absolute, openDml };

// Writes what FFmpeg does not. The video is stream 1, and its frames lie in `rec ` lists between other
// chunks.
struct Avi {
  std::vector<std::string> frames;
  std::string code = "MJPG";
  int bits = 24;
  std::string afterHeader = "";
  Index index = Index::relative;
  int width = kWidth;
  int height = kHeight;
  int rate = 25;

  // indexOffset fills a field of fixed width, so the length of the result doesn't depend on it.
  // bytes() relies on this when it measures headers(0) before it knows the real offset.
  std::string headers(std::uint64_t indexOffset) const {
    // The frame rate is rate divided by the 1 before it. In the format, the plane count 1 and the
    // bit depth share one word: 24 bits give 0x00180001. A palette or colour masks follow the 40
    // bytes of the header through afterHeader.
    std::string video = chunk("strh", "vids" + std::string(16, 0) + u32(1) + u32(rate) + std::string(28, 0)) +
                        chunk("strf", u32(40) + u32(width) + u32(height) + u32(1 + (bits << 16)) + code +
                                          std::string(20, 0) + afterHeader);
    if (index == Index::openDml) {
      video += chunk("indx", u32(4) + u32(1) + "01dc" + std::string(12, 0) + littleEndian(indexOffset, 8) +
                                 std::string(8, 0));
    }
    return list("hdrl", list("strl", chunk("strh", "auds")) + list("strl", video)) + chunk("JUNK", "odd");
  }

  std::string bytes() const {
    // The file offset of the word movi: 12 bytes of RIFF header, the header lists, then the LIST
    // word and its size.
    std::size_t const movieOffset = 12 + headers(0).size() + 8;
    std::string movie, legacy, standard;
    for (std::string const& frame : frames) {
      // Only a reader that ignores the index sees this one.
      if (index != Index::none) movie += chunk("01dc", "stale");
      movie += chunk("00wb", "sound");
      // Offset of the frame's chunk header from the word movi, whose own 4 bytes count, as do the
      // 12 of the rec list. For the first frame of an indexed file, two chunks of 14 bytes come
      // before, which gives 4 + 28 + 12 = 44.
      std::size_t const place = 4 + movie.size() + 12;
      // The first frame gets another chunk id than the rest, so a reader has to accept both.
      std::string const id = &frame == &frames[0] ? "01db" : "01dc";
      movie += list("rec ", chunk(id, frame));
      legacy += id + u32(16) + u32(place + (index == Index::absolute ? movieOffset : 0)) + u32(frame.size());
      // These entries point past the 8 bytes of the chunk header to the data itself. The top bit
      // of the size is a flag, which a reader must mask out.
      standard += u32(place + 8) + u32(frame.size() | 0x80000000);
    }
    // The chunks are padded, so this is exactly where the ix01 chunk starts. headers() stores it
    // in indx.
    std::size_t const end = movieOffset + 4 + movie.size();
    // The 12 bytes of movieOffset in ix01 are an 8-byte base, to which the entries are relative,
    // and 4 zero bytes.
    std::string const tail = index == Index::openDml
                                 ? chunk("ix01", u32(0x01000002) + u32(frames.size()) + "01dc" +
                                                     littleEndian(movieOffset, 12) + standard)
                             : index == Index::none ? ""
                                                    : chunk("idx1", legacy);
    return chunk("RIFF", "AVI " + headers(end) + list("movi", movie) + tail);
  }
};

class AviReader : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    TempFolder const folder;
    // Copying takes the packets out without encoding them again, so jpegs holds the very frames of
    // an AVI file and can be put into others.
    run("ffmpeg -v error -i " + makeVideo(folder / "a.avi", 4, "-c:v mjpeg") + " -c copy " +
        folder / "%d.jpg");
    for (std::string const name : {"1.jpg", "2.jpg", "3.jpg", "4.jpg"}) {
      jpegs.push_back(readFile(folder / name));
      pixels += decodeWithDjpeg(folder / name);
    }
  }

  static std::string decodeWithDjpeg(std::string const& path) {
    std::string const image = run("djpeg -rgb " + path);
    // The picture is the last kFrameBytes of djpeg's output. Counting from the end skips the image
    // header whatever its length.
    return toColumns(image.substr(image.size() - kFrameBytes));
  }

  // Each call uses the same file name, so a test finishes with one reader before it opens the
  // next. CancellingKeepsTheFramesWritten opens its file itself, as it has to pass a handler.
  auto openBytes(std::string const& bytes) { return open(plugin, folder.write("written.avi", bytes)); }

  static inline std::vector<std::string> jpegs;
  static inline std::string pixels;
  Plugin const plugin{"libmjpegreader"};
  TempFolder const folder;
};

TEST_F(AviReader, ReadsMotionJpegAsDjpegDoes) {
  // The maps put the sound first, so the video is not stream 0, and the name has a letter beyond
  // ASCII. Four frames at 25 a second last 0.16 seconds.
  auto const reader = open(
      plugin, makeVideo(folder / "é.avi", 4, "-f lavfi -i sine=d=0.16 -map 1 -map 0 -c:v mjpeg -c:a pcm_u8"));
  EXPECT_EQ(reader->getVideoCodec(), "Motion JPEG");
  EXPECT_EQ(reader->getDuration(), 0.16);
  EXPECT_FALSE(reader->hasAudio());
  expectFrames(*reader, pixels);
  reader->resetVideo();
  EXPECT_EQ(reader->getCurrentTime(), 0);
}

TEST_F(AviReader, ReadsUncompressedFramesAsFfmpegDoes) {
  // The flipped_raw_rgb option only changes the sign of the height in the header, by which the
  // rows count as bottom-up. ffmpeg decodes the same file for comparison, so both must read that
  // sign alike. The 16-bit formats are delivered, and reported, as 24 bits.
  for (std::string const format :
       {"bgr24", "bgr24 -flipped_raw_rgb 1", "bgra", "rgb555le", "rgb565le", "pal8"}) {
    SCOPED_TRACE(format);
    std::string const path = makeVideo(folder / "a.avi", 4, "-c:v rawvideo -pix_fmt " + format);
    auto const reader = open(plugin, path);
    EXPECT_EQ(reader->getVideoCodec(), "None");
    EXPECT_EQ(reader->getVideoFormat(), format == "pal8" ? "Indexed" : "RGB24");
    EXPECT_EQ(reader->getBitDepth(), format == "pal8" ? 8 : 24);
    expectFrames(*reader, decodeWithFfmpeg(path));
  }
}

TEST_F(AviReader, AppliesPalettesAndBitFields) {
  // Rows are padded to 4 bytes, here with dots, and stored bottom-up. The stored rows 0 1 and 1 1
  // are thus bottom and top, and column by column the indices read 1 0 1 1.
  Avi avi{.frames = {std::string("\0\1..\1\1..", 8)}, .code = u32(0), .bits = 8, .width = 2, .height = 2};
  // Palette entries are blue, green, red and a filler. Index 1 of "bgr." therefore gives r in the
  // red plane, which becomes "rarr". Without a palette the indices themselves serve as grey
  // values, and a palette of greys alone still counts as Grayscale.
  for (auto const& [palette, format, colours] :
       {std::tuple<std::string, char const*, std::string>{"", "Grayscale", {"\1\0\1\1\1\0\1\1\1\0\1\1", 12}},
        {"aaa.bbb.", "Grayscale", "babbbabbbabb"},
        {"aaa.bgr.", "Indexed", "rarrgaggbabb"}}) {
    avi.afterHeader = palette;
    auto const reader = openBytes(avi.bytes());
    EXPECT_EQ(reader->getVideoFormat(), format);
    EXPECT_EQ(reader->getNumColorChannels(), 1);
    ASSERT_EQ(reader->getColormap().size(), palette.size() / 4);
    EXPECT_EQ(readRange(*reader, 0, 0), colours);
    std::string indices(nativeFrameBytes(*reader), '?');
    EXPECT_TRUE(reader->getNextNativeFrameData(bytesOf(indices)));
    EXPECT_EQ(indices, std::string("\1\0\1\1", 4));
  }
  // avi still carries the last palette of the loop.
  EXPECT_EQ(openBytes(avi.bytes())->getColormap()[1].red, 'r');

  // The masks take red from the lowest four bits, so 0x0321 is red 1, green 2 and blue 3. Widening
  // 4 bits to 8 multiplies by 17, which gives 0x11, 0x22 and 0x33. The other two bytes of the
  // frame are row padding.
  avi = {.frames = {u32(0x0321)},
         .code = u32(3),
         .bits = 16,
         .afterHeader = u32(0xf) + u32(0xf0) + u32(0xf00),
         .width = 1,
         .height = 1};
  EXPECT_EQ(readRange(*openBytes(avi.bytes()), 0, 0), "\x11\x22\x33");
}

TEST_F(AviReader, FindsFramesWithEveryKindOfIndex) {
  for (Index const index : {Index::none, Index::relative, Index::absolute, Index::openDml}) {
    SCOPED_TRACE(static_cast<int>(index));
    expectFrames(*openBytes(Avi{.frames = jpegs, .index = index}.bytes()), pixels);
  }
  // The fourth frame lies in a second RIFF chunk, and no index mentions it. The reader must go on
  // past the end of the first.
  std::string const extension = chunk("RIFF", "AVIX" + list("movi", chunk("01dc", jpegs[3])));
  expectFrames(
      *openBytes(Avi{.frames = {jpegs[0], jpegs[1], jpegs[2]}, .index = Index::none}.bytes() + extension),
      pixels);
}

TEST_F(AviReader, RefusesWhatItCannotRead) {
  EXPECT_THROW(open(plugin, folder / "absent.avi"), InitializationFailedException);
  // All of these must fail on opening, before a frame is asked for. That includes a width of 8,
  // which contradicts the JPEG data, and a first frame that is no JPEG at all.
  for (Avi const& avi : {Avi{.frames = jpegs, .rate = 0}, Avi{.frames = jpegs, .width = 0},
                         Avi{.frames = jpegs, .width = 8}, Avi{{"junk"}}}) {
    EXPECT_THROW(openBytes(avi.bytes()), InitializationFailedException);
  }
  EXPECT_THROW(openBytes(chunk("RIFF", "AVI " + list("hdrl", list("strl", chunk("strh", "auds"))))),
               NoVideoException);
  EXPECT_THAT(
      [&] {
        // The codec word is compared with regard to case.
        openBytes(Avi{jpegs, "mjpg"}.bytes());
      },
      ThrowsMessage<PluginRequirementException>(
          testing::StrEq("AVI file must contain Uncompressed or Motion JPEG Compressed Data")));
}

TEST_F(AviReader, ABadFrameSpoilsNoOther) {
  std::string otherSize = jpegs[0];
  // Six bytes after the start of the SOF0 marker lies the low byte of the height, so 70 becomes
  // 71.
  ++otherSize[otherSize.find("\xff\xc0") + 6];
  // Frame 2 is empty, and frame 3 begins with a piece of a picture before the whole one, so a
  // second SOI marker turns up.
  auto const reader = openBytes(Avi{{jpegs[0], otherSize, "", jpegs[0].substr(0, 20) + jpegs[0]}}.bytes());
  // Called after failures, to show that an abandoned decoding leaves nothing behind that disturbs
  // the next.
  auto const firstIsIntact = [&] { return readRange(*reader, 0, 0) == pixels.substr(0, kFrameBytes); };

  EXPECT_THAT([&] { readRange(*reader, 1, 1); },
              ThrowsMessage<UnexpectedException>(
                  HasSubstr("Frame dimension mismatch between AVI Header and JPEG Stream.")));
  EXPECT_TRUE(firstIsIntact());
  // 1 << 32 would become frame 0 if the index were cut to 32 bits, and the read would wrongly
  // succeed.
  for (std::int64_t const index : {2L, 4L, -1L, 1L << 32})
    EXPECT_THROW(readRange(*reader, index, index), FileCorruptException);
  EXPECT_THAT([&] { readRange(*reader, 3, 3); },
              ThrowsMessage<UnexpectedException>(HasSubstr("two SOI markers")));
  EXPECT_TRUE(firstIsIntact());

  // One pixel of 24 bits takes a row of 4 bytes. The second frame has a single byte and must be
  // refused, not read past its end.
  auto const raw = openBytes(Avi{.frames = {"bgr.", "b"}, .code = u32(0), .width = 1, .height = 1}.bytes());
  for (std::int64_t const index : {1L, 2L, 1L << 32})
    EXPECT_THROW(readRange(*raw, index, index), UnexpectedException);
  EXPECT_EQ(readRange(*raw, 0, 0), "rgb");
}

TEST_F(AviReader, CopesWithThumbnailsShortDataAndMissingTables) {
  // An APP1 segment carries the whole of another frame, with markers of its own. A reader that
  // searches for markers instead of skipping the segment by its length would show frame 1 here.
  std::string const thumbnail =
      "\xff\xd8\xff\xe1" + bigEndian(2 + jpegs[1].size(), 2) + jpegs[1] + jpegs[0].substr(2);
  // The second frame lacks only its end marker and must still decode exactly. The third lacks 200
  // bytes of data, so its pixels are not compared; it only must not fail or disturb the fourth.
  auto const reader = openBytes(Avi{
      {thumbnail, jpegs[1].substr(0, jpegs[1].size() - 2), jpegs[2].substr(0, jpegs[2].size() - 200),
       jpegs[3]}}.bytes());
  EXPECT_TRUE(readRange(*reader, 0, 1) == pixels.substr(0, 2 * kFrameBytes));
  EXPECT_TRUE(readRange(*reader, 2, 3).substr(kFrameBytes) == pixels.substr(3 * kFrameBytes));

  // The standard Huffman tables are asked for, as a decoder can supply these itself once they are
  // cut from the file. With tables fitted to the picture the data would be unreadable.
  std::string const path = makeVideo(folder / "camera.jpg", 1, "-huffman default");
  std::string bare = readFile(path);
  std::size_t const tables = bare.find("\xff\xc4");
  // The segment's length is big-endian and counts its own two bytes but not the marker, hence the
  // extra 2.
  bare.erase(tables, 2 + (bytesOf(bare)[tables + 2] << 8) + bytesOf(bare)[tables + 3]);
  EXPECT_TRUE(readRange(*openBytes(Avi{{bare}}.bytes()), 0, 0) == decodeWithDjpeg(path));
}

TEST_F(AviReader, CancellingKeepsTheFramesWritten) {
  // Declared before the reader, so it outlives the reader that holds its address. It lets the
  // opening pass and refuses only afterwards.
  struct : IEventHandler {
    bool shouldContinue() override { return goOn; }
    bool goOn = true;
  } handler;
  auto const reader = open(plugin, folder.write("a.avi", Avi{jpegs}.bytes()), &handler);
  handler.goOn = false;
  std::string out(2 * kFrameBytes, '?');
  EXPECT_THROW(reader->getFrameData(0, 1, bytesOf(out)), ReadCancelledException);
  // The first frame is complete and the second untouched, so the reader asks the handler between
  // frames.
  EXPECT_TRUE(out == pixels.substr(0, kFrameBytes) + std::string(kFrameBytes, '?'));
}

TEST_F(AviReader, SurvivesDamage) {
  readDamagedCopies(plugin, folder.write("a.avi", Avi{.frames = jpegs, .index = Index::openDml}.bytes()),
                    200);
  readDamagedCopies(plugin, makeVideo(folder / "b.avi", 4, "-c:v rawvideo -pix_fmt pal8"), 200);
}

}  // namespace
}  // namespace test
