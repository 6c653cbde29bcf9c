// Access, by frame index, to the first video stream of an AVI file. One thread uses a File at a time.

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/export.hpp"

namespace avi {

struct PaletteEntry {
  std::uint8_t blue;
  std::uint8_t green;
  std::uint8_t red;
  std::uint8_t reserved;
};

class VX_EXPORT File {
 public:
  File();
  ~File();

  // The only mode is "r". A file without video opens; one whose video has no rate or no size does not.
  bool open(std::u16string const& filename, std::string const& mode);

  bool hasVideo() const;

  // All that follows, up to the error queries, needs a file with video.
  bool isVideoCompressed() const;
  std::string getVideoFourCC() const;
  double getVideoFrameRate() const;
  std::uint32_t getVideoWidth() const;
  std::uint32_t getVideoHeight() const;
  std::uint32_t getVideoBitsPerPixel() const;
  std::vector<PaletteEntry> const& getColormap() const;
  std::uint64_t getVideoTotalFrames() const;

  // The frame as it is stored. The size is 0 for a dropped or absent frame, and never more than the file's.
  std::uint32_t getRawVideoFrameSize(std::int64_t index);
  void readVideoFrame(std::uint8_t* buffer, std::int64_t index);

  // An uncompressed frame as blue, green, red or as palette indices, whichever way the file holds it: bottom
  // row first, each row padded to a multiple of 4 bytes.
  std::size_t getRGB24VideoFrameSize() const;
  std::size_t getIndexedVideoFrameSize() const;
  void readRGB24VideoFrame(std::uint8_t* buffer, std::int64_t index);
  void readIndexedVideoFrame(std::uint8_t* buffer, std::int64_t index);

  // About the last open() or operation on a frame: 0 and "" if it succeeded.
  int getErrorCode() const { return error_.empty() ? 0 : 1; }
  std::string const& getErrorMsg() const { return error_; }

 private:
  struct Contents;

  template <class Operation>
  bool attempt(Operation const& operation);

  std::unique_ptr<Contents> contents_;
  std::string error_;
};

}  // namespace avi
