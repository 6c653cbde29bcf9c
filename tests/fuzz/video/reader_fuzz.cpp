// Gives any bytes to the plug-in READER_LIBRARY as a file. It may only deliver frames, or throw the
// framework's exceptions.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/foundation/i18n.hpp"
#include "platform/media/video/reader/exceptions.hpp"
#include "platform/media/video/reader/loader.hpp"

using namespace multimedia::reader::plugin;

namespace {

void readSomeFrames(IFileReader& reader) {
  if (frameBytes(reader) > 1 << 18) return;
  std::vector<std::uint8_t> frame(frameBytes(reader));
  std::vector<std::uint8_t> nativeFrame(nativeFrameBytes(reader));
  std::int64_t const last = reader.countNumFrames() - 1;
  reader.getNextNativeFrameData(nativeFrame.data());
  reader.getNextFrameData(frame.data());
  reader.getFrameData(last, last, frame.data());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static Plugin const* const plugin = new Plugin(READER_LIBRARY);
  static int const file = memfd_create("video", 0);
  if (ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  try {
    readSomeFrames(*plugin->open(fl::i18n::to_ustring("/dev/fd/" + std::to_string(file))));
  } catch (Exception const&) {
  }
  return 0;
}

// The plug-in is loaded before fuzzing starts, so that its coverage is counted.
extern "C" int LLVMFuzzerInitialize(int*, char***) { return LLVMFuzzerTestOneInput(nullptr, 0); }
