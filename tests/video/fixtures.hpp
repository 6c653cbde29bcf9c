// Makes video files, and says what a reader should deliver for them. Bytes are held in strings.

#pragma once

#include <string>
#include <vector>

#include "platform/media/video/reader/exceptions.hpp"
#include "platform/media/video/reader/loader.hpp"
#include "tests/support/files.hpp"

namespace test {

using namespace multimedia::reader::plugin;

// Not square, no multiple of 4 wide, and taller than one band of rows.
inline constexpr int kWidth = 38;
inline constexpr int kHeight = 70;
inline constexpr std::size_t kFrameBytes = 3 * kWidth * kHeight;

// Runs a command whose words are separated by blanks, and answers what it prints. Throws if it fails.
std::string run(std::string const& words);

// Encodes a moving test picture at 25 frames a second, and answers the path.
std::string makeVideo(std::string const& path, int frames, std::string const& options, int width = kWidth,
                      int height = kHeight);

// Frames of interleaved rows as planes of columns.
std::string toColumns(std::string const& rows, std::size_t samplesPerPixel = 3, std::size_t sampleBytes = 1,
                      std::size_t width = kWidth, std::size_t height = kHeight);
std::string decodeWithFfmpeg(std::string const& path, std::size_t width = kWidth,
                             std::size_t height = kHeight);

std::unique_ptr<IFileReader> open(Plugin const& plugin, std::string const& path,
                                  IEventHandler* handler = nullptr);
inline std::uint8_t* bytesOf(std::string& text) { return reinterpret_cast<std::uint8_t*>(text.data()); }
std::string readRange(IFileReader& reader, std::int64_t first, std::int64_t last);
// From the position to the end.
std::string readOn(IFileReader& reader);

// Requires of a freshly opened reader at 25 frames a second that it delivers these frames, at least 4, in
// order, by range and after seeking.
void expectFrames(IFileReader& reader, std::string const& expected);

// Reads truncated and mutated copies of a file. Only the framework's exceptions may come of it.
void readDamagedCopies(Plugin const& plugin, std::string const& path, int copies);

struct CancelAtOnce : IEventHandler {
  bool shouldContinue() override { return false; }
};

std::string littleEndian(std::uint64_t value, int bytes);
std::string bigEndian(std::uint64_t value, int bytes);

}  // namespace test
