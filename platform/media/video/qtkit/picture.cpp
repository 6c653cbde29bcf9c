/*
 * Converts decoded frames to the RGB layout of a bitmap and scales them to its size. One scaler is
 * kept between calls and rebuilt when anything in its setup changes, so a run of like frames pays
 * for it once. The mutex is held over both setup and conversion, since callers on different
 * threads share the scaler.
 */
#include "platform/media/video/qtkit/picture.hpp"

#include <cstring>

#include "platform/media/video/qtkit/objects.hpp"

namespace qtkit {
namespace {

// The converter works on this many pixels at once, and leaves out a last group for which the row has no room.
constexpr int kPixelGroup = 16;

[[noreturn]] void failToDraw() {
  throw NSException("DrawingException", "The frame's colours cannot be converted");
}

AVPixelFormat formatOf(NSBitmapImageRep::Layout const& layout) {
  if (!layout.hasAlpha) return AV_PIX_FMT_RGB24;
  return layout.bitmapFormat & NSAlphaFirstBitmapFormat ? AV_PIX_FMT_ARGB : AV_PIX_FMT_RGBA;
}

void useMatrixAndRangeOf(AVFrame const& frame, SwsContext* scaler) {
  int *from, *to, fromFull, toFull, brightness, contrast, saturation;
  // A scaler that cannot report its colour details keeps its defaults.
  if (sws_getColorspaceDetails(scaler, &from, &fromFull, &to, &toFull, &brightness, &contrast, &saturation) <
      0)
    return;
  // A frame that states no range leaves the one that the scaler assumed.
  if (frame.color_range != AVCOL_RANGE_UNSPECIFIED) fromFull = frame.color_range == AVCOL_RANGE_JPEG;
  int const* const matrix = sws_getCoefficients(frame.colorspace);
  sws_setColorspaceDetails(scaler, matrix, fromFull, matrix, toFull, brightness, contrast, saturation);
}

void scale(SwsContext* scaler, AVFrame const& frame, std::uint8_t* pixels, std::size_t rowBytes) {
  std::uint8_t* const planes[4] = {pixels};
  int const steps[4] = {static_cast<int>(rowBytes)};
  // sws_scale answers the number of rows it wrote, so zero counts as failure too.
  if (sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, planes, steps) <= 0) failToDraw();
}

}  // namespace

void ColourConverter::prepare(AVFrame const& frame, int width, int height, AVPixelFormat format,
                              bool highQuality) {
  Setup const setup{frame.width, frame.height, frame.format, frame.colorspace, frame.color_range,
                    width,       height,       format,       highQuality};
  if (scaler_ && setup == setup_) return;
  scaler_.reset(sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), width,
                               height, format, highQuality ? SWS_BICUBIC : SWS_FAST_BILINEAR, nullptr,
                               nullptr, nullptr));
  if (!scaler_) failToDraw();
  useMatrixAndRangeOf(frame, scaler_.get());
  // Recorded last. After a failed setup scaler_ is null, so the next call tries again whatever
  // setup_ holds.
  setup_ = setup;
}

void ColourConverter::convert(AVFrame const& frame, NSBitmapImageRep& bitmap, bool highQuality) {
  std::lock_guard const lock(mutex_);
  NSBitmapImageRep::Layout const& layout = bitmap.layout();
  prepare(frame, layout.pixelsWide, layout.pixelsHigh, formatOf(layout), highQuality);
  if (layout.pixelsWide % kPixelGroup == 0)
    return scale(scaler_.get(), frame, bitmap.bitmapData(), layout.bytesPerRow);

  // Rounds the row up to the next full group: 100 pixels of 3 samples give (6 + 1) * 16 * 3 = 336
  // bytes instead of 300. The surplus is dropped when the rows are copied into the bitmap.
  std::size_t const paddedRow = (layout.pixelsWide / kPixelGroup + 1) * kPixelGroup * layout.samplesPerPixel;
  std::vector<std::uint8_t> padded(paddedRow * (layout.pixelsHigh + 1));
  scale(scaler_.get(), frame, padded.data(), paddedRow);
  for (std::size_t row = 0; row < layout.pixelsHigh; ++row) {
    std::memcpy(bitmap.bitmapData() + row * layout.bytesPerRow, &padded[row * paddedRow],
                layout.pixelsWide * layout.samplesPerPixel);
  }
}

}  // namespace qtkit
