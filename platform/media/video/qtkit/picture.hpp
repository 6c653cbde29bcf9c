// A decoded frame as something to draw. Its colours are converted only then, straight into the bitmap.

#pragma once

#include <mutex>
#include <tuple>

#include "platform/media/video/qtkit/ffmpeg.hpp"
#include "platform/media/video/qtkit/graphics.hpp"

namespace qtkit {

// Shared by the pictures of a movie, on any thread, because setting one up costs more than using it.
class ColourConverter {
 public:
  void convert(AVFrame const& frame, NSBitmapImageRep& bitmap, bool highQuality);

 private:
  using Setup = std::tuple<int, int, int, AVColorSpace, AVColorRange, int, int, AVPixelFormat, bool>;

  void prepare(AVFrame const& frame, int width, int height, AVPixelFormat format, bool highQuality);

  std::mutex mutex_;
  Setup setup_;
  Owned<SwsContext> scaler_;
};

class Picture final : public NSImageRep {
 public:
  Picture(AVFrame const& frame, NSSize size, std::shared_ptr<ColourConverter> converter, bool highQuality)
      : NSImageRep(size),
        frame_(own(av_frame_clone(&frame))),
        converter_(std::move(converter)),
        highQuality_(highQuality) {}

 private:
  void drawInto(NSBitmapImageRep& bitmap) const override {
    converter_->convert(*frame_, bitmap, highQuality_);
  }

  Owned<AVFrame> frame_;
  std::shared_ptr<ColourConverter> converter_;
  bool highQuality_;
};

}  // namespace qtkit
