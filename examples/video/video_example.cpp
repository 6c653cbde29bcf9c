// Has ffmpeg make two short movies and the frames of a third, which it wraps in a Motion JPEG 2000 file, and
// reads each movie through the plug-in that takes it.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <numeric>

#include "platform/foundation/i18n.hpp"
#include "platform/foundation/process.hpp"
#include "platform/media/video/reader/loader.hpp"
#include "platform/runtime/vrt/main_thread.hpp"

using namespace multimedia::reader::plugin;

namespace {

constexpr int kWidth = 160, kHeight = 120, kRate = 10;

void makeMovie(std::string const& file, std::vector<std::string> const& codec) {
  std::vector<std::string> arguments{
      "ffmpeg", "-nostdin", "-v",
      "error",  "-y",       "-f",
      "lavfi",  "-i",       "testsrc=size=160x120:rate=10:duration=2,fade=out:10:10"};
  arguments.insert(arguments.end(), codec.begin(), codec.end());
  arguments.push_back(file);
  fl::process::process ffmpeg({"/usr/bin/env", arguments}, {});
  if (ffmpeg.exit_status() != 0) throw std::runtime_error("ffmpeg could not make " + file);
}

std::string bigEndian(std::uint64_t value, int bytes) {
  std::string out(bytes, '\0');
  for (int i = bytes - 1; i >= 0; --i, value >>= 8) out[i] = static_cast<char>(value & 0xff);
  return out;
}

std::string words(std::initializer_list<std::uint64_t> values) {
  std::string out;
  for (std::uint64_t const value : values) out += bigEndian(value, 4);
  return out;
}

std::string box(char const* type, std::string const& content) {
  return words({8 + content.size()}) + type + content;
}

// Motion JPEG 2000 keeps each frame as a JPEG 2000 code-stream in a file of the ISO base media format. These
// are the boxes that a reader needs for one track of 8-bit RGB frames, all in one chunk. A conforming file
// has a few more, which the reader does not need: the video media header, the data reference and a
// transformation matrix.
void makeMotionJpeg2000(std::string const& file) {
  makeMovie("frame%d.j2k", {"-c:v", "libopenjpeg", "-format", "j2k", "-pix_fmt", "rgb24", "-f", "image2"});
  std::string const opening = box("jP  ", "\r\n\x87\n") + box("ftyp", "mjp2" + words({0}) + "mjp2");
  std::string samples, sizes;
  std::uint64_t frames = 0;
  for (std::string name; std::ifstream in{name = "frame" + std::to_string(frames + 1) + ".j2k"}; ++frames) {
    std::string const sample = box("jp2c", {std::istreambuf_iterator<char>(in), {}});
    std::filesystem::remove(name);
    samples += sample;
    sizes += words({sample.size()});
  }
  std::string const image = words({kHeight, kWidth}) + bigEndian(3, 2) + "\7\7" + bigEndian(0, 2);
  std::string const sRGB = std::string("\1\0\0", 3) + words({16});
  std::string const entry =
      box("mjp2", bigEndian(1, 8) + std::string(16, '\0') + bigEndian(kWidth, 2) + bigEndian(kHeight, 2) +
                      words({72 << 16, 72 << 16, 0}) + bigEndian(1, 2) + std::string(32, '\0') +
                      words({0x0018ffff}) + box("jp2h", box("ihdr", image) + box("colr", sRGB)));
  std::string const tables = box("stsd", words({0, 1}) + entry) + box("stts", words({0, 1, frames, 1})) +
                             box("stsc", words({0, 1, 1, frames, 1})) +
                             box("stsz", words({0, 0, frames}) + sizes) +
                             box("stco", words({0, 1, opening.size() + 8}));
  std::string const media = box("mdhd", words({0, 0, 0, kRate, frames, 0})) +
                            box("hdlr", words({0, 0}) + "vide" + std::string(13, '\0')) +
                            box("minf", box("stbl", tables));
  std::string const track =
      box("tkhd", words({3, 0, 0, 1, 0, frames}) + std::string(60, '\0')) + box("mdia", media);
  std::string const movie = box("mvhd", words({0, 0, 0, kRate, frames}) + std::string(80, '\0'));
  std::ofstream(file, std::ios::binary)
      << opening << box("mdat", samples) << box("moov", movie + box("trak", track));
}

void describe(PluginSet const& plugins, std::string const& file) {
  auto const reader = plugins.open(fl::i18n::to_ustring(file));
  std::cout << file << ": " << reader->getVideoCodec() << ", " << reader->getWidth() << " x "
            << reader->getHeight() << ", " << reader->countNumFrames() << " frames at "
            << reader->getFrameRate() << " a second\n";

  std::vector<std::uint8_t> frame(frameBytes(*reader));
  reader->setCurrentTime(1.5);
  while (!reader->isEndOfFile()) {
    double const time = reader->getCurrentTime();
    reader->getNextFrameData(frame.data());
    std::cout << "  at " << time << " s the mean brightness is "
              << std::accumulate(frame.begin(), frame.end(), 0UL) / frame.size() << '\n';
  }
}

}  // namespace

int main() {
  makeMovie("fade.avi", {"-c:v", "mjpeg"});
  makeMovie("fade.mp4", {"-c:v", "libx264"});
  makeMotionJpeg2000("fade.mj2");

  // The readers run on a worker, while the main thread opens and releases the movies.
  PluginSet const plugins;
  vrt::serveDuring([&] {
    for (char const* const movie : {"fade.avi", "fade.mp4", "fade.mj2"}) describe(plugins, movie);
  });
}
