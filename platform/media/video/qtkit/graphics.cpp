/*
 * Creates bitmaps of the supported layouts and draws images into the one that the thread's current
 * context names. A caller makes a context for a bitmap, sets it as current and calls draw, which
 * checks the sizes before it hands over to drawInto. Saving and restoring put the earlier context
 * back afterwards. Contexts only point to their bitmap, so it must live as long as anything draws
 * through them.
 */
#include "platform/media/video/qtkit/graphics.hpp"

#include <cmath>

#include "platform/media/video/qtkit/objects.hpp"

namespace qtkit {
namespace {

thread_local NSGraphicsContext currentContext;
thread_local std::vector<NSGraphicsContext> savedContexts;

// The vector loops that draw into a bitmap may touch a few bytes beyond its last row.
constexpr std::size_t kSlackBytes = 64;

}  // namespace

NSBitmapImageRep::NSBitmapImageRep(Layout const& layout)
    : layout_(layout), pixels_(new std::uint8_t[layout.bytesPerRow * layout.pixelsHigh + kSlackBytes]) {}

std::unique_ptr<NSBitmapImageRep> NSBitmapImageRep::create(Layout const& layout) {
  int const samples = layout.hasAlpha ? 4 : 3;
  // Rows may be padded but pixels may not: 10 pixels with alpha need at least 40 bytes a row, and
  // 48 will do, while 32 bits a pixel without alpha are refused.
  bool const isDrawable = layout.bitsPerSample == 8 && !layout.isPlanar &&
                          layout.samplesPerPixel == samples && layout.bitsPerPixel == 8 * samples &&
                          layout.bytesPerRow >= layout.pixelsWide * samples;
  if (!isDrawable || layout.pixelsWide == 0 || layout.pixelsHigh == 0) return nullptr;
  return std::unique_ptr<NSBitmapImageRep>(new NSBitmapImageRep(layout));
}

NSGraphicsContext NSGraphicsContext::graphicsContextWithBitmapImageRep(NSBitmapImageRep& bitmap) {
  NSGraphicsContext context;
  context.bitmap_ = &bitmap;
  return context;
}

void NSGraphicsContext::setCurrentContext(NSGraphicsContext context) { currentContext = context; }
void NSGraphicsContext::saveGraphicsState() { savedContexts.push_back(currentContext); }

void NSGraphicsContext::restoreGraphicsState() {
  // A restore without a matching save leaves the current context alone.
  if (savedContexts.empty()) return;
  currentContext = savedContexts.back();
  savedContexts.pop_back();
}

NSImageRep::~NSImageRep() = default;

void NSImageRep::draw() const {
  if (!currentContext.bitmap_)
    throw NSException("NoContextException", "There is no current graphics context");
  NSBitmapImageRep::Layout const& layout = currentContext.bitmap_->layout();
  // Fractions of the image's size are dropped, so 640.5 fits a bitmap 640 wide.
  if (layout.pixelsWide != std::trunc(size_.width) || layout.pixelsHigh != std::trunc(size_.height)) {
    throw NSException("DrawingException", "The image and the bitmap differ in size");
  }
  drawInto(*currentContext.bitmap_);
}

}  // namespace qtkit
