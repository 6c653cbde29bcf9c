/*
 * Decodes one JPEG image at a time from memory, with a libjpeg decompressor that is set up once
 * and reused. decode() points the source at the bytes, reads and checks the header, then passes
 * rows in bands through transposeRows() to the destination. The steps must keep this order,
 * because the library expects header, start, scanlines and finish in turn. Errors leave as
 * exceptions.
 */
#include "media/video/mjpeg/jpeg_decoder.hpp"

#include <algorithm>
#include <array>

#include "platform/media/video/frame/transpose.hpp"
#include "platform/media/video/jpeg/error_manager.hpp"
#include "platform/media/video/reader/exceptions.hpp"

namespace mjpegreader {
namespace {

using multimedia::common::jpeg::ErrorManager;
using vcapframekit::kBandRows;

void doNothing(j_decompress_ptr) {}

// The whole frame was there from the start. Told that more may come, the library would stop delivering rows.
boolean supplyEndOfImage(j_decompress_ptr record) {
  // Static, because the library goes on reading from this array after the callback has returned.
  static constexpr JOCTET kMarker[] = {0xff, JPEG_EOI};
  record->src->next_input_byte = kMarker;
  record->src->bytes_in_buffer = sizeof kMarker;
  return TRUE;
}

// Clamps the skip to what is left. With 120 bytes in the buffer, a count of 500 skips 120, and the
// next read then asks supplyEndOfImage() for more. A negative count skips nothing.
void skipBytes(j_decompress_ptr record, long count) {
  std::size_t const skipped = std::min<std::size_t>(std::max(count, 0L), record->src->bytes_in_buffer);
  record->src->next_input_byte += skipped;
  record->src->bytes_in_buffer -= skipped;
}

}  // namespace

JpegDecoder::JpegDecoder(std::uint32_t width, std::uint32_t height) : width_(width), height_(height) {
  initJpegSrcAndErrMgr();
}

JpegDecoder::~JpegDecoder() { jpeg_destroy_decompress(&record_); }

void JpegDecoder::initJpegSrcAndErrMgr() {
  // The error handler comes first, since creating the decompressor can already report an error.
  record_.err = jpeg_std_error(&errors_);
  errors_.error_exit = ErrorManager::error_exit;
  errors_.output_message = ErrorManager::output_message;
  jpeg_create_decompress(&record_);

  source_.init_source = doNothing;
  source_.fill_input_buffer = supplyEndOfImage;
  source_.skip_input_data = skipBytes;
  source_.resync_to_restart = jpeg_resync_to_restart;
  source_.term_source = doNothing;
  // Attached last: jpeg_create_decompress() clears the record, except for the error pointer.
  record_.src = &source_;
}

void JpegDecoder::decode(std::span<std::uint8_t const> image, std::uint8_t* destination) {
  resetJpegSrc(image);
  setJpegDecompressProps();
  readJpegFrame(destination);
}

void JpegDecoder::resetJpegSrc(std::span<std::uint8_t const> image) {
  source_.next_input_byte = image.data();
  source_.bytes_in_buffer = image.size();
}

void JpegDecoder::setJpegDecompressProps() {
  jpeg_read_header(&record_, TRUE);
  validateJpegDims();
  // Must follow the header, which sets a default colour space, and precede the start of
  // decompression.
  record_.out_color_space = JCS_RGB;
}

void JpegDecoder::validateJpegDims() const {
  // The band and the rows written to the destination are sized from width_ and height_, so an
  // image of another size must stop here.
  if (record_.image_width != width_ || record_.image_height != height_) {
    throw multimedia::reader::plugin::UnexpectedException(
        "Frame dimension mismatch between AVI Header and JPEG Stream.");
  }
}

// Rows are gathered into bands: scattering them one by one would cost more than decoding them.
void JpegDecoder::readJpegFrame(std::uint8_t* destination) {
  std::size_t const rowBytes = 3 * std::size_t{width_};
  // Image-pool memory belongs to the library and goes when the image is finished or the
  // decompressor destroyed, so an exception does not leak it.
  auto* const band = static_cast<JSAMPLE*>(
      record_.mem->alloc_large(reinterpret_cast<j_common_ptr>(&record_), JPOOL_IMAGE, kBandRows * rowBytes));
  std::array<JSAMPROW, kBandRows> rows;
  for (std::size_t row = 0; row < kBandRows; ++row) rows[row] = band + row * rowBytes;

  jpeg_start_decompress(&record_);
  for (std::size_t top = 0; top < height_; top += kBandRows) {
    std::size_t const count = std::min(kBandRows, height_ - top);
    // The library may deliver fewer rows than asked for, hence the loop.
    for (std::size_t done = 0; done < count;)
      done += jpeg_read_scanlines(&record_, &rows[done], count - done);
    vcapframekit::transposeRows(
        {band, static_cast<std::ptrdiff_t>(rowBytes), count, width_, vcapframekit::kRgbPixel}, destination,
        height_, top);
  }
  jpeg_finish_decompress(&record_);
}

}  // namespace mjpegreader
