/*
 * Implements the helpers that the video tests share. Programs such as ffmpeg make the files and
 * the reference pixels, toColumns() brings those into the order in which readers deliver, and
 * readRange() and readOn() collect a reader's output in strings. expectFrames() and
 * readDamagedCopies() build on these and report through gtest.
 */
#include "tests/video/fixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <sstream>

#include "platform/foundation/i18n.hpp"
#include "tests/support/process.hpp"

namespace test {

std::string run(std::string const& words) {
  std::istringstream stream(words);
  // No shell takes part and quotes mean nothing, so a path with a blank in it would fall apart
  // into two words.
  ProgramResult const result = runProgram({std::istream_iterator<std::string>(stream), {}});
  if (result.status != 0) throw std::logic_error(words + ": " + result.err + result.out);
  return result.out;
}

std::string makeVideo(std::string const& path, int frames, std::string const& options, int width,
                      int height) {
  run("ffmpeg -v error -y -f lavfi -i testsrc=rate=25:size=" + std::to_string(width) + "x" +
      std::to_string(height) + ":duration=" + std::to_string(frames / 25.0) + " " + options + " " + path);
  return path;
}

// The result holds, for each frame, one plane per sample, each plane column by column from the
// top. Planar input is handled by passing 1 sample per pixel: each plane then counts as a frame of
// its own. rows must hold whole frames.
std::string toColumns(std::string const& rows, std::size_t samplesPerPixel, std::size_t sampleBytes,
                      std::size_t width, std::size_t height) {
  std::string columns;
  for (std::size_t frame = 0; frame < rows.size(); frame += width * height * samplesPerPixel * sampleBytes) {
    for (std::size_t sample = 0; sample < samplesPerPixel; ++sample) {
      for (std::size_t x = 0; x < width; ++x) {
        for (std::size_t y = 0; y < height; ++y) {
          columns.append(rows, frame + ((y * width + x) * samplesPerPixel + sample) * sampleBytes,
                         sampleBytes);
        }
      }
    }
  }
  return columns;
}

std::string decodeWithFfmpeg(std::string const& path, std::size_t width, std::size_t height) {
  // The passthrough mode keeps ffmpeg from repeating or dropping frames to even out the rate.
  return toColumns(run("ffmpeg -v error -i " + path + " -fps_mode passthrough -f rawvideo -pix_fmt rgb24 -"),
                   3, 1, width, height);
}

std::unique_ptr<IFileReader> open(Plugin const& plugin, std::string const& path, IEventHandler* handler) {
  return plugin.open(fl::i18n::to_ustring(path), handler);
}

std::string readRange(IFileReader& reader, std::int64_t first, std::int64_t last) {
  // A range that ends before it starts gets an empty buffer. The reader answers how many frames it
  // wrote, and the string is cut to these, so a range beyond the end comes out short.
  std::string frames(std::max<std::int64_t>(last - first + 1, 0) * frameBytes(reader), '?');
  frames.resize(reader.getFrameData(first, last, bytesOf(frames)) * frameBytes(reader));
  return frames;
}

std::string readOn(IFileReader& reader) {
  std::string frames;
  std::string frame(frameBytes(reader), '?');
  while (!reader.isEndOfFile()) {
    // The answer tells whether the frame just delivered was the last, which must agree with
    // isEndOfFile() at once.
    bool const atEnd = reader.getNextFrameData(bytesOf(frame));
    EXPECT_EQ(atEnd, reader.isEndOfFile());
    frames += frame;
  }
  return frames;
}

void expectFrames(IFileReader& reader, std::string const& expected) {
  std::size_t const size = frameBytes(reader);
  std::int64_t const count = expected.size() / size;
  // The number is -2 until countNumFrames() has run, so this check needs a fresh reader and has to
  // come first.
  EXPECT_EQ(reader.getNumFrames(), -2);
  ASSERT_EQ(reader.countNumFrames(), count);
  EXPECT_EQ(reader.getNumFrames(), count);
  EXPECT_DOUBLE_EQ(reader.getFrameRate(), 25);

  EXPECT_TRUE(readRange(reader, 1, 2) == expected.substr(size, 2 * size));
  // Reading a range moves the position to just behind it.
  EXPECT_DOUBLE_EQ(reader.getCurrentTime(), 3 / 25.0);
  EXPECT_EQ(readRange(reader, 2, 1), "");
  // After both range reads, reading on must still deliver the file from its first frame.
  EXPECT_TRUE(readOn(reader) == expected);
  EXPECT_EQ(reader.getCurrentTime(), reader.getDuration());

  // The time is kept as given, but reading starts with the frame shown then: 2.9 frames in, that
  // is frame 2.
  reader.setCurrentTime(2.9 / 25);
  EXPECT_EQ(reader.getCurrentTime(), 2.9 / 25);
  EXPECT_TRUE(readOn(reader) == expected.substr(2 * size));
  // 1e300 fits no integer, so a frame number computed from it must be limited first. At the end
  // the reader must write nothing, hence the null buffer.
  for (double const beyond : {reader.getDuration() + 1, 1e300}) {
    reader.resetVideo();
    EXPECT_FALSE(reader.isEndOfFile());
    reader.setCurrentTime(beyond);
    EXPECT_TRUE(reader.isEndOfFile());
    EXPECT_TRUE(reader.getNextFrameData(nullptr));
  }
}

void readDamagedCopies(Plugin const& plugin, std::string const& path, int copies) {
  std::string const whole = readFile(path);
  TempFolder const folder;
  std::mt19937 random(7);
  int framesRead = 0;
  int refusals = 0;
  for (int copy = 0; copy < copies; ++copy) {
    // Even copies are cut, copy 100 of 200 to half the length and copy 0 to nothing. Odd ones keep
    // their length and get up to six bytes overwritten. The fixed seed repeats the same damage in
    // each run.
    std::string bytes = copy % 2 ? whole : whole.substr(0, whole.size() * copy / copies);
    for (int i = 0; copy % 2 && i < 6; ++i) bytes[random() % bytes.size()] = random();
    try {
      auto const reader = open(plugin, folder.write("damaged", bytes));
      // A damaged header can claim huge pictures. Reading those would cost memory and time and is
      // passed over.
      if (frameBytes(*reader) > 100 * kFrameBytes) continue;
      for (int index = 0; index < std::min<std::int64_t>(reader->countNumFrames(), 20); ++index) {
        framesRead += !readRange(*reader, index, index).empty();
      }
    } catch (Exception const&) {
      // The first refusal ends the work on this copy. An exception of another type leaves the
      // function and fails the test.
      ++refusals;
    }
  }
  // Both must occur, or the damage was too heavy or too light to test anything.
  EXPECT_GT(framesRead, 0);
  EXPECT_GT(refusals, 0);
}

// Higher bytes that don't fit are dropped, which gives negative values their two's complement.
// Beyond 8 bytes the rest is zero.
std::string littleEndian(std::uint64_t value, int bytes) {
  std::string text;
  for (; bytes > 0; --bytes, value >>= 8) text += static_cast<char>(value);
  return text;
}

std::string bigEndian(std::uint64_t value, int bytes) {
  std::string const reversed = littleEndian(value, bytes);
  return {reversed.rbegin(), reversed.rend()};
}

}  // namespace test
