// The structure of an AVI file: which stream is the video, and where its frames lie.

#pragma once

#include <optional>
#include <vector>

#include "platform/media/video/avi/pixels.hpp"
#include "platform/media/video/io/input_file.hpp"

namespace avi {

// What the file claims. It may reach beyond the file's end.
struct Extent {
  std::uint64_t offset;
  std::uint64_t size;
};

struct VideoStream {
  BitmapFormat format;
  double frameRate;
  std::vector<Extent> frames;
};

// The first video stream. Its frames come from the OpenDML index, else from `idx1`, else from a walk through
// the data. Throws multimedia::io::FormatError if the headers are unusable.
std::optional<VideoStream> findVideoStream(multimedia::io::InputFile const& file);

}  // namespace avi
