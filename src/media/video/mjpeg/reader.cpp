/*
 * Delivers frames of an AVI file to the caller's buffer, either by decoding stored JPEG images or
 * by passing uncompressed rows through a Frame. The constructor opens the file, refuses other
 * codecs, fills in the properties and sizes the frame buffers from them. Both kinds of read go
 * through readRange(), which advances the output, translates exceptions and polls for
 * cancellation. Frame ranges include both ends.
 */
#include "media/video/mjpeg/reader.hpp"

#include <algorithm>
#include <cstring>

#include "platform/media/video/jpeg/error_manager.hpp"
#include "platform/media/video/reader/exceptions.hpp"

namespace mjpegreader {

using namespace framework;
using namespace vcapframekit;

MJpegAviFileReader::MJpegAviFileReader(std::u16string const& filename, IEventHandler* handler)
    : FixedRateReader(filename, handler) {
  if (!file_.open(filename, "r")) throw InitializationFailedException();
  if (!file_.hasVideo()) throw NoVideoException();
  if (!isUncompressed() && !isMJpeg()) {
    throw PluginRequirementException("AVI file must contain Uncompressed or Motion JPEG Compressed Data");
  }
  initVideoProps();
  // Needs the size from initVideoProps(). Motion JPEG files use this frame too, but only for its
  // size, as the decoder writes straight to the output.
  colourFrame_.reset(frameFactory(frametypes::BGR24_BOTTOM_UP, width_, height_));
  if (isIndexed()) paletteFrame_.reset(frameFactory(frametypes::INDEXED8_BOTTOM_UP, width_, height_));
  if (isMJpeg()) probeFirstFrame();
}

void MJpegAviFileReader::initVideoProps() {
  hasVideo_ = true;
  frameRate_ = file_.getVideoFrameRate();
  width_ = file_.getVideoWidth();
  height_ = file_.getVideoHeight();
  videoCodec_ = isUncompressed() ? "None" : "Motion JPEG";
  duration_ = static_cast<double>(file_.getVideoTotalFrames()) / frameRate_;
  if (!isIndexed()) return setRgb24Format();

  for (avi::PaletteEntry const& entry : file_.getColormap())
    colormap_.push_back({entry.red, entry.green, entry.blue});
  // One coloured entry is enough to make the file Indexed: {10, 10, 10} counts as grey, {10, 10,
  // 11} does not.
  grayscale_ =
      std::ranges::all_of(colormap_, [](RGBColor c) { return c.red == c.green && c.green == c.blue; });
  videoFormat_ = isGrayscale() ? "Grayscale" : "Indexed";
  numColorChannels_ = 1;
  bitDepth_ = file_.getVideoBitsPerPixel();
}

// Decodes frame 0 into a buffer that is thrown away, so that a file with an undecodable start is
// refused when opened. The decoder made here is kept for later reads.
void MJpegAviFileReader::probeFirstFrame() try {
  auto const scratch = std::make_unique_for_overwrite<std::uint8_t[]>(colourFrame_->size());
  readMJpegVideo(0, 0, scratch.get());
} catch (std::exception const&) {
  throw InitializationFailedException();
}

std::int64_t MJpegAviFileReader::getFrameData(std::int64_t first, std::int64_t last, std::uint8_t* out) {
  std::int64_t const count = isUncompressed() ? readUncompressedVideo(first, last, Pixels::colours, out)
                                              : readMJpegVideo(first, last, out);
  // Reached only if the whole range was read; after an exception the time stays where it was.
  setTimeAfter(last);
  return count;
}

// Differs from getFrameData() only for 8-bit uncompressed video, where it delivers palette indices
// instead of colours.
std::int64_t MJpegAviFileReader::getNativeFrameData(std::int64_t first, std::int64_t last,
                                                    std::uint8_t* out) {
  if (!isIndexed()) return getFrameData(first, last, out);
  std::int64_t const count = readUncompressedVideo(first, last, Pixels::indices, out);
  setTimeAfter(last);
  return count;
}

// An absent frame throws, so the index never gets as far as overflowing.
template <class ReadFrame>
std::int64_t MJpegAviFileReader::readRange(std::int64_t first, std::int64_t last, std::size_t frameBytes,
                                           std::uint8_t* out, ReadFrame const& readFrame) {
  // Frames 3 to 5 take three rounds and leave the index at 6, so 3 is returned. If first is
  // greater than last, nothing is read and the result is 0.
  std::int64_t index = first;
  for (; index <= last; ++index, out += frameBytes) {
    try {
      readFrame(index, out);
    } catch (multimedia::common::jpeg::Exception const& failure) {
      // JPEG errors keep their text. The two framework exceptions below pass unchanged, and must
      // be caught before std::exception, which would flatten them into a ReadFailedException.
      throw UnexpectedException(failure.what());
    } catch (UnexpectedException const&) {
      throw;
    } catch (FileCorruptException const&) {
      throw;
    } catch (std::exception const&) {
      throw ReadFailedException();
    }
    // Outside the try block, so that a cancellation is not reported as a failed read.
    throwIfCancelled();
  }
  return index - first;
}

std::int64_t MJpegAviFileReader::readMJpegVideo(std::int64_t first, std::int64_t last, std::uint8_t* out) {
  return readRange(first, last, colourFrame_->size(), out,
                   [this](std::int64_t index, std::uint8_t* to) { readCompressedFrame(index, to); });
}

void MJpegAviFileReader::readCompressedFrame(std::int64_t index, std::uint8_t* out) {
  std::vector<std::uint8_t> stored(file_.getRawVideoFrameSize(index));
  if (stored.empty()) throw FileCorruptException();
  file_.readVideoFrame(stored.data(), index);
  // The container reports failure by a code, so it is checked before the bytes are decoded.
  throwIfContainerFailed();

  if (!decoder_) decoder_.emplace(width_, height_);
  try {
    decoder_->decode(stored, out);
  } catch (...) {
    // A decoder that threw is still in mid-image. Dropping it lets the next frame start with a new
    // one.
    decoder_.reset();
    throw;
  }
}

std::int64_t MJpegAviFileReader::readUncompressedVideo(std::int64_t first, std::int64_t last, Pixels pixels,
                                                       std::uint8_t* out) {
  // paletteFrame_ exists only for indexed files, so indices may be asked for only after
  // isIndexed() has been checked, as getNativeFrameData() does.
  bool const indices = pixels == Pixels::indices;
  Frame& frame = indices ? *paletteFrame_ : *colourFrame_;
  auto const read = indices ? &avi::File::readIndexedVideoFrame : &avi::File::readRGB24VideoFrame;
  std::size_t const storedBytes = indices ? file_.getIndexedVideoFrameSize() : file_.getRGB24VideoFrameSize();
  auto const stored = std::make_unique_for_overwrite<std::uint8_t[]>(storedBytes);

  return readRange(first, last, frame.size(), out, [&](std::int64_t index, std::uint8_t* to) {
    (file_.*read)(stored.get(), index);
    throwIfContainerFailed();
    // More stored bytes than the frame holds means padded rows. At 5 by 2 pixels in 24 bits, 32
    // bytes are stored and 30 wanted; at 4 by 2 both are 24, and the data is taken as it is.
    if (storedBytes > frame.size()) {
      removeRowPadding(stored.get(), frame.size() / height_, frame.storage());
    } else {
      frame.fill(stored.get());
    }
    frame.writeOut({to});
  });
}

void MJpegAviFileReader::removeRowPadding(std::uint8_t const* padded, std::size_t rowBytes,
                                          std::uint8_t* packed) const {
  // Rounds up to a multiple of 4: 15 becomes 18 / 4 * 4 = 16, and 12 stays 12.
  std::size_t const paddedRowBytes = (rowBytes + 3) / 4 * 4;
  for (std::size_t row = 0; row < height_; ++row)
    std::memcpy(packed + row * rowBytes, padded + row * paddedRowBytes, rowBytes);
}

void MJpegAviFileReader::throwIfContainerFailed() const {
  if (file_.getErrorCode() != 0) throw UnexpectedException(file_.getErrorMsg());
}

}  // namespace mjpegreader
