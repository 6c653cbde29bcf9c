// Reads AVI files whose video is uncompressed or Motion JPEG.

#pragma once

#include <memory>
#include <optional>

#include "media/video/kit/fixed_rate_reader.hpp"
#include "media/video/mjpeg/jpeg_decoder.hpp"
#include "platform/media/video/avi/file.hpp"
#include "platform/media/video/frame/frame.hpp"

namespace mjpegreader {

namespace framework = multimedia::reader::plugin;

// Holds one open AVI file together with the buffers and the decoder that its reads reuse. The kind
// of video is asked of the file whenever it matters, and decides between the JPEG path and the
// uncompressed one. Since reads share this state and change it, they must not overlap.
class MJpegAviFileReader final : public framework::kit::FixedRateReader {
 public:
  MJpegAviFileReader(std::u16string const& filename, framework::IEventHandler* handler);

  std::int64_t getFrameData(std::int64_t first, std::int64_t last, std::uint8_t* out) override;
  std::int64_t getNativeFrameData(std::int64_t first, std::int64_t last, std::uint8_t* out) override;
  // Every read names its frames by index, so rewinding only has to move the time.
  void resetVideo() override { setCurrentTime(0); }

 private:
  // Chooses both the frame buffer and the container call in readUncompressedVideo().
  enum class Pixels { colours, indices };

  bool isUncompressed() const { return !file_.isVideoCompressed(); }
  bool isMJpeg() const { return file_.getVideoFourCC() == "MJPG"; }
  // A compressed file is not indexed, whatever its bit depth says.
  bool isIndexed() const { return isUncompressed() && file_.getVideoBitsPerPixel() == 8; }
  bool isGrayscale() const { return grayscale_; }
  std::int64_t totalFrames() const override { return static_cast<std::int64_t>(file_.getVideoTotalFrames()); }

  void initVideoProps();
  void probeFirstFrame();

  std::int64_t readMJpegVideo(std::int64_t first, std::int64_t last, std::uint8_t* out);
  void readCompressedFrame(std::int64_t index, std::uint8_t* out);
  std::int64_t readUncompressedVideo(std::int64_t first, std::int64_t last, Pixels pixels, std::uint8_t* out);
  void removeRowPadding(std::uint8_t const* padded, std::size_t rowBytes, std::uint8_t* packed) const;
  void throwIfContainerFailed() const;

  // Calls readFrame(index, to) for each frame, with the output moved on by frameBytes each time.
  template <class ReadFrame>
  std::int64_t readRange(std::int64_t first, std::int64_t last, std::size_t frameBytes, std::uint8_t* out,
                         ReadFrame const& readFrame);

  avi::File file_;
  std::optional<JpegDecoder> decoder_;  // made on demand, and discarded after a frame that failed
  // Made for every file that opens.
  std::unique_ptr<vcapframekit::Frame> colourFrame_;
  // Null unless isIndexed().
  std::unique_ptr<vcapframekit::Frame> paletteFrame_;
  bool grayscale_ = false;
};

}  // namespace mjpegreader
