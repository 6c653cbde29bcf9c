// Has ffmpeg make two short movies, and reads each through the plug-in that takes it.

#include <iostream>
#include <numeric>

#include "platform/foundation/i18n.hpp"
#include "platform/foundation/process.hpp"
#include "platform/media/video/reader/loader.hpp"
#include "platform/runtime/vrt/main_thread.hpp"

using namespace multimedia::reader::plugin;

namespace {

void makeMovie(std::string const& file, std::string const& codec) {
  fl::process::process ffmpeg(
      {"/usr/bin/env",
       {"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
        "testsrc=size=160x120:rate=10:duration=2,fade=out:10:10", "-c:v", codec, file}},
      {});
  if (ffmpeg.exit_status() != 0) throw std::runtime_error("ffmpeg could not make " + file);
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
  makeMovie("fade.avi", "mjpeg");
  makeMovie("fade.mp4", "libx264");

  // The readers run on a worker, while the main thread opens and releases the movies.
  PluginSet const plugins;
  vrt::serveDuring([&] {
    describe(plugins, "fade.avi");
    describe(plugins, "fade.mp4");
  });
}
