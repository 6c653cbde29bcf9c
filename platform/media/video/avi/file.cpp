/*
 * Opens an AVI file and reads single frames from it by index, as stored, as 24-bit colour or as
 * 8-bit indices. Opening parses the headers and the list of frames once into a Contents; a later
 * read looks up the frame's extent there, checks it against the file's size and then fetches the
 * bytes. Operations on frames run through attempt(), which turns exceptions into the message that
 * the error queries return. The plain getters bypass it and dereference the contents unchecked, so
 * hasVideo() must hold first.
 */
#include "platform/media/video/avi/file.hpp"

#include <algorithm>

#include "platform/foundation/filesystem.hpp"
#include "platform/media/video/avi/pixels.hpp"
#include "platform/media/video/avi/video_stream.hpp"

namespace avi {

using multimedia::io::FormatError;

struct File::Contents {
  explicit Contents(std::string const& path) : file(path), video(findVideoStream(file)) {}

  Extent frame(std::int64_t index) const {
    if (index < 0 || index >= std::ssize(video->frames)) {
      throw FormatError("The AVI file has no frame " + std::to_string(index) + ".");
    }
    return video->frames[index];
  }

  // Throws unless the file holds the first `count` bytes of the frame.
  Extent require(std::int64_t index, std::uint64_t count) const {
    Extent const stored = frame(index);
    // The offset is tested before the subtraction, which would wrap otherwise. In a file of 1000
    // bytes, a frame at 900 leaves 100, so a count of 200 throws.
    if (count > stored.size || stored.offset > file.size() || count > file.size() - stored.offset) {
      throw FormatError("Frame " + std::to_string(index) + " of the AVI file is cut short.");
    }
    return {stored.offset, count};
  }

  void read(Extent extent, std::uint8_t* buffer) const {
    if (file.readInto({buffer, extent.size}, extent.offset) != extent.size) {
      throw FormatError("The AVI file has shrunk since it was opened.");
    }
  }

  // The size asked for follows from the format, not from the index: a stored frame may be longer,
  // but a shorter one, such as a dropped frame of 0 bytes, throws. The result points into
  // `bitmap`, which the next call overwrites.
  std::uint8_t const* readBitmap(std::int64_t index) {
    BitmapFormat const& format = video->format;
    if (format.isCompressed()) throw FormatError("The frames of the AVI file are compressed.");
    Extent const extent = require(index, format.frameBytes(format.bitsPerPixel));
    bitmap.resize(extent.size);
    read(extent, bitmap.data());
    return bitmap.data();
  }

  // Must stay declared before `video`, whose initialiser already reads from it.
  multimedia::io::InputFile file;
  std::optional<VideoStream> video;
  std::vector<std::uint8_t> bitmap;
};

// Defined here because destroying `contents_` needs the complete Contents.
File::File() = default;
File::~File() = default;

template <class Operation>
bool File::attempt(Operation const& operation) {
  error_.clear();
  try {
    operation();
  } catch (std::bad_alloc const&) {
    // Running out of memory goes on to the caller and leaves no message.
    throw;
  } catch (std::exception const& failure) {
    error_ = failure.what();
  }
  return error_.empty();
}

bool File::open(std::u16string const& filename, std::string const& mode) {
  // The previous file goes first, so that after a failed open hasVideo() is false instead of
  // answering for the old file.
  contents_.reset();
  return attempt([&] {
    if (mode != "r") throw std::invalid_argument("AVI files can only be read.");
    contents_ = std::make_unique<Contents>(fl::filesystem::make_path(filename));
  });
}

bool File::hasVideo() const { return contents_ && contents_->video; }
bool File::isVideoCompressed() const { return contents_->video->format.isCompressed(); }
std::string File::getVideoFourCC() const { return contents_->video->format.compression; }
double File::getVideoFrameRate() const { return contents_->video->frameRate; }
std::uint32_t File::getVideoWidth() const { return contents_->video->format.width; }
std::uint32_t File::getVideoHeight() const { return contents_->video->format.height; }
std::uint32_t File::getVideoBitsPerPixel() const { return contents_->video->format.bitsPerPixel; }
std::vector<PaletteEntry> const& File::getColormap() const { return contents_->video->format.palette; }
std::uint64_t File::getVideoTotalFrames() const { return contents_->video->frames.size(); }
std::size_t File::getRGB24VideoFrameSize() const { return contents_->video->format.frameBytes(24); }
std::size_t File::getIndexedVideoFrameSize() const { return contents_->video->format.frameBytes(8); }

std::uint32_t File::getRawVideoFrameSize(std::int64_t index) {
  std::uint32_t size = 0;
  // If the index is out of range, the size stays 0 and the error is recorded.
  attempt([&] { size = std::min(contents_->frame(index).size, contents_->file.size()); });
  return size;
}

void File::readVideoFrame(std::uint8_t* buffer, std::int64_t index) {
  attempt([&] { contents_->read(contents_->require(index, contents_->frame(index).size), buffer); });
}

void File::readRGB24VideoFrame(std::uint8_t* buffer, std::int64_t index) {
  attempt([&] { convertToBgr(contents_->video->format, contents_->readBitmap(index), buffer); });
}

void File::readIndexedVideoFrame(std::uint8_t* buffer, std::int64_t index) {
  attempt([&] { copyIndices(contents_->video->format, contents_->readBitmap(index), buffer); });
}

}  // namespace avi
