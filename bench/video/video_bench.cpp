// Each reader at 1080p beside a plain loop over its decoding library. A row holds the time of one frame.

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string_view>

#include "bench/video/peers.hpp"
#include "tests/support/benchmark.hpp"
#include "tests/support/process.hpp"
#include "tests/video/mj2_writer.hpp"

namespace {

using namespace bench;

struct Timing {
  double oursMs = INFINITY;  // each of a frame
  double columnsMs = INFINITY;
  double interleavedMs = INFINITY;
};

Timing timeInTurns(int rounds, test::Plugin const& plugin, std::string const& name, std::string const& path,
                   std::function<void(Layout, std::uint8_t*)> const& peer) {
  auto const reader = test::open(plugin, path);
  std::int64_t const frames = reader->countNumFrames();
  std::vector<std::uint8_t> ours(frames * kFrameBytes);
  std::vector<std::uint8_t> theirs(ours.size());

  // In turns, so that a change in the machine's load meets all three.
  Timing timing;
  auto const time = [frames](double& best, std::function<void()> const& work) {
    best = std::min(best, bestOf(1, work) / frames);
  };
  for (int round = 0; round < rounds; ++round) {
    time(timing.oursMs, [&] { reader->getFrameData(0, frames - 1, ours.data()); });
    time(timing.interleavedMs, [&] { peer(Layout::interleaved, theirs.data()); });
    time(timing.columnsMs, [&] { peer(Layout::columns, theirs.data()); });
  }
  require(ours == theirs, name + ": the frames differ");
  return timing;
}

void compare(std::string const& name, char const* library, std::string const& path,
             std::string const& peerName, std::function<void(Layout, std::uint8_t*)> const& peer) {
  Timing const timing = timeInTurns(5, test::Plugin(library), name, path, peer);
  std::cout << name << ": " << 1000 / timing.oursMs << " frames a second\n";
  report("video", {name, peerName + ", same planes", timing.oursMs, timing.columnsMs, 0.7});
  report("video", {name, peerName + ", interleaved RGB", timing.oursMs, timing.interleavedMs});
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

// How fast a process decodes Motion JPEG 2000 on all cores can depend on what happened at its start, so the
// comparison runs in fresh processes of this program, and the rows give the one slowest against its peer. In
// each, the reader and OpenJPEG decode one frame after the other in rounds whose order turns, so that both
// meet the same load on a shared machine, and the medians count. Each side's minor page faults a frame show
// whether it decodes into memory faulted in afresh: thousands a frame where it does, tens where it does not.
// Planes of more than 32 MiB, as at 4096 x 2160, are mapped afresh for both.
constexpr char kOneProcess[] = "--motion-jpeg-2000-in";
constexpr int kJ2kFrames = 4;
constexpr int kJ2kRounds = 40;

struct Pairing {
  double oursMs, columnsMs, interleavedMs;  // medians of a frame
  double oursFaults, peerFaults;            // medians of a frame, OpenJPEG's with columns
  double speed() const { return columnsMs / oursMs; }
};

long pageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

double median(std::vector<double> values) {
  auto const middle = values.begin() + values.size() / 2;
  std::ranges::nth_element(values, middle);
  return *middle;
}

// Reads <stem>.mj2 with the plug-in and decodes <stem>.j2k, the same frame, with OpenJPEG.
Pairing pairInOneProcess(std::string const& stem, std::string const& library, int rounds) {
  test::Plugin const plugin(library);
  auto const reader = test::open(plugin, stem + ".mj2");
  std::int64_t const frames = reader->countNumFrames();
  std::vector<std::uint8_t> ours(test::frameBytes(*reader));
  std::vector<std::uint8_t> theirs(ours.size());
  std::string const codestream = stem + ".j2k";

  enum Side { kOurs, kColumns, kInterleaved, kSides };
  std::function<void(std::int64_t)> const decode[kSides] = {
      [&](std::int64_t frame) { reader->getFrameData(frame, frame, ours.data()); },
      [&](std::int64_t) { decodeCodestream(codestream, Layout::columns, theirs.data()); },
      [&](std::int64_t) { decodeCodestream(codestream, Layout::interleaved, theirs.data()); },
  };
  std::vector<double> ms[kSides], faults[kSides];
  constexpr int kWarmRounds = 2;
  for (int round = 0; round < kWarmRounds + rounds; ++round) {
    for (int turn = 0; turn < kSides; ++turn) {
      int const side = (round + turn) % kSides;
      long const faultsBefore = pageFaults();
      double const time = bestOf(1, [&] { decode[side](round % frames); });
      if (round < kWarmRounds) continue;
      ms[side].push_back(time);
      faults[side].push_back(pageFaults() - faultsBefore);
    }
  }
  decode[kColumns](0);
  require(ours == theirs, stem + ": the frames differ");
  return {median(ms[kOurs]), median(ms[kColumns]), median(ms[kInterleaved]), median(faults[kOurs]),
          median(faults[kColumns])};
}

int motionJpeg2000In(std::string const& stem, std::string const& plugin, int rounds) {
  Pairing const pairing = pairInOneProcess(stem, plugin, rounds);
  std::cout << pairing.oursMs << ' ' << pairing.columnsMs << ' ' << pairing.interleavedMs << ' '
            << pairing.oursFaults << ' ' << pairing.peerFaults << '\n';
  return 0;
}

void motionJpeg2000(test::TempFolder const& folder, std::string const& size, int width, int height,
                    int processes, int rounds) {
  std::string const name =
      "Motion JPEG 2000, a " + size + " frame, all threads, " + std::to_string(processes) + " processes";
  test::Mj2Track track{.codestreams = {}, .width = width, .height = height};
  track.addFrame(
      test::readFile(test::makeVideo(folder / "a.raw", 1, "-f rawvideo -pix_fmt gbrp", width, height)), "",
      "-r 20");
  track.codestreams.resize(kJ2kFrames, track.codestreams[0]);
  folder.write("a.j2k", track.codestreams[0]);
  folder.write("a.mj2", test::mj2File({track}));

  std::vector<Pairing> runs(processes);
  std::cout << name << ", OpenJPEG's speed in each (page faults a frame, ours/OpenJPEG's):";
  for (Pairing& run : runs) {
    test::ProgramResult const result = test::runProgram(
        {"/proc/self/exe", kOneProcess, folder / "a", "libmj2reader", std::to_string(rounds)});
    require(result.status == 0, "a process of its own failed: " + result.err);
    std::istringstream(result.out) >> run.oursMs >> run.columnsMs >> run.interleavedMs >> run.oursFaults >>
        run.peerFaults;
    std::cout << ' ' << std::setprecision(2) << run.speed() << " (" << std::lround(run.oursFaults) << '/'
              << std::lround(run.peerFaults) << ')';
  }
  std::cout << std::setprecision(6) << '\n';
  Pairing const& slowest = *std::ranges::min_element(runs, {}, &Pairing::speed);
  std::cout << name << ", the slowest: " << 1000 / slowest.oursMs << " frames a second\n";
  report("video", {name, "OpenJPEG in each, same planes", slowest.oursMs, slowest.columnsMs, 0.85});
  report("video", {name, "OpenJPEG in each, interleaved RGB", slowest.oursMs, slowest.interleavedMs});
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

int main(int argc, char** argv) {
  // For a sweep by hand as well: --motion-jpeg-2000-in STEM PLUG-IN [ROUNDS]
  if (argc >= 4 && std::string_view(argv[1]) == kOneProcess)
    return motionJpeg2000In(argv[2], argv[3], argc > 4 ? std::max(1, std::atoi(argv[4])) : kJ2kRounds);
  test::TempFolder const folder;
  motionJpeg(folder);
  h264(folder);
  motionJpeg2000(folder, "1080p", kWidth, kHeight, 8, kJ2kRounds);
  motionJpeg2000(folder, "4096 x 2160", 4096, 2160, 3, 10);
  memory(folder);
}
