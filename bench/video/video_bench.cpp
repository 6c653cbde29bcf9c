// Each reader at 1080p beside a plain loop over its decoding library. A row holds the time of one frame.

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "bench/video/peers.hpp"
#include "tests/support/benchmark.hpp"
#include "tests/video/mj2_writer.hpp"

namespace {

using namespace bench;

void compare(std::string const& name, char const* library, std::string const& path,
             std::string const& peerName, std::function<void(Layout, std::uint8_t*)> const& peer) {
  test::Plugin const plugin(library);
  auto const reader = test::open(plugin, path);
  std::int64_t const frames = reader->countNumFrames();
  std::vector<std::uint8_t> ours(frames * kFrameBytes);
  std::vector<std::uint8_t> theirs(ours.size());

  // In turns, so that a change in the machine's load meets all three.
  double oursMs = INFINITY, interleavedMs = INFINITY, columnsMs = INFINITY;
  auto const time = [frames](double& best, std::function<void()> const& work) {
    best = std::min(best, bestOf(1, work) / frames);
  };
  for (int round = 0; round < 5; ++round) {
    time(oursMs, [&] { reader->getFrameData(0, frames - 1, ours.data()); });
    time(interleavedMs, [&] { peer(Layout::interleaved, theirs.data()); });
    time(columnsMs, [&] { peer(Layout::columns, theirs.data()); });
  }
  require(ours == theirs, name + ": the frames differ");
  std::cout << name << ": " << 1000 / oursMs << " frames a second\n";
  report("video", {name, peerName + ", same planes", oursMs, columnsMs, 0.7});
  report("video", {name, peerName + ", interleaved RGB", oursMs, interleavedMs});
}

void motionJpeg(test::TempFolder const& folder) {
  constexpr int kFrames = 20;
  std::string const path =
      test::makeVideo(folder / "a.avi", kFrames, "-c:v mjpeg -q:v 3 -pix_fmt yuvj420p", kWidth, kHeight);
  test::run("ffmpeg -v error -i " + path + " -c copy " + folder / "%d.jpg");
  std::vector<std::string> images;
  for (int i = 1; i <= kFrames; ++i) images.push_back(test::readFile(folder / (std::to_string(i) + ".jpg")));
  compare("Motion JPEG, a 1080p frame, 1 thread each", "libmjpegreader", path, "libjpeg-turbo",
          [&](Layout layout, std::uint8_t* out) { decodeJpegs(images, layout, out); });
}

void h264(test::TempFolder const& folder) {
  std::string const path = test::makeVideo(folder / "a.mp4", 40,
                                           "-c:v libx264 -preset veryfast -pix_fmt yuv420p", kWidth, kHeight);
  compare("H.264, a 1080p frame, all threads each", "libqtkitreader", path, "FFmpeg",
          [&](Layout layout, std::uint8_t* out) { decodeMovie(path, layout, out); });
}

void motionJpeg2000(test::TempFolder const& folder) {
  constexpr int kFrames = 4;
  test::Mj2Track track{.codestreams = {}, .width = kWidth, .height = kHeight};
  track.addFrame(
      test::readFile(test::makeVideo(folder / "a.raw", 1, "-f rawvideo -pix_fmt gbrp", kWidth, kHeight)), "",
      "-r 20");
  track.codestreams.resize(kFrames, track.codestreams[0]);
  std::vector<std::string> const paths(kFrames, folder.write("a.j2k", track.codestreams[0]));
  compare("Motion JPEG 2000, a 1080p frame, all threads each", "libmj2reader",
          folder.write("a.mj2", test::mj2File({track})), "OpenJPEG",
          [&](Layout layout, std::uint8_t* out) { decodeCodestreams(paths, layout, out); });
}

// The heap that a reader holds once it has delivered all its frames.
double heapAfterReading(test::Plugin const& plugin, std::string const& path) {
  auto const heapInUse = [] { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd); };
  double const before = heapInUse();
  auto const reader = test::open(plugin, path);
  std::vector<std::uint8_t> frame(test::frameBytes(*reader));
  while (!reader->isEndOfFile()) reader->getNextFrameData(frame.data());
  return heapInUse() - before;
}

// A longer file may cost no more than its longer index.
void requireSteadyMemory(char const* library, std::function<std::string(int frames)> const& makeFile) {
  constexpr int kShort = 200;
  constexpr int kLong = 2200;
  constexpr double kIndexBytes = 200;
  test::Plugin const plugin(library);
  std::string const shortFile = makeFile(kShort);
  heapAfterReading(plugin, shortFile);  // the libraries set themselves up on first use
  double const forShort = heapAfterReading(plugin, shortFile);
  double const growth = (heapAfterReading(plugin, makeFile(kLong)) - forShort) / (kLong - kShort);
  std::cout << library << ": " << growth << " bytes of memory for each further frame\n";
  require(growth < kIndexBytes, std::string(library) + " holds more than an index");
}

void memory(test::TempFolder const& folder) {
  requireSteadyMemory("libmjpegreader",
                      [&](int frames) { return test::makeVideo(folder / "b.avi", frames, "-c:v mjpeg"); });
  requireSteadyMemory("libqtkitreader",
                      [&](int frames) { return test::makeVideo(folder / "b.mp4", frames, "-c:v libx264"); });
  test::Mj2Track track;
  track.addFrame(test::readFile(test::makeVideo(folder / "b.raw", 1, "-f rawvideo -pix_fmt gbrp")));
  requireSteadyMemory("libmj2reader", [&](int frames) {
    track.codestreams.resize(frames, track.codestreams[0]);
    return folder.write("b.mj2", test::mj2File({track}));
  });
}

}  // namespace

int main() {
  test::TempFolder const folder;
  motionJpeg(folder);
  h264(folder);
  motionJpeg2000(folder);
  memory(folder);
}
