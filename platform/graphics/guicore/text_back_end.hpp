// What a text handler needs of a drawing library: measuring and drawing single lines. Unless said otherwise,
// lengths are in pixels, y runs downwards, and a line's origin is the left end of its baseline.

#pragma once

#include <vector>

#include "platform/graphics/guicore/font.hpp"

namespace gui_objects::font {

// Rendered text. Rows run from the bottom up, and a pixel's bytes read red, green, blue, alpha.
class ImageProxy {
 public:
  // Copies the pixels.
  void setImage(std::uint32_t const* pixels, int width, int height) {
    pixels_.assign(pixels, pixels + static_cast<std::size_t>(width) * height);
    width_ = width;
    height_ = height;
  }
  // From the text's anchor to the lower left corner of the image, with y upwards.
  void setOffset(Vector2d const& offset) { offset_ = offset; }

  std::vector<std::uint32_t> const& pixels() const { return pixels_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Vector2d offset() const { return offset_; }

 private:
  std::vector<std::uint32_t> pixels_;
  int width_ = 0;
  int height_ = 0;
  Vector2d offset_;
};

class VX_EXPORT TextHandlerBackEnd {
 public:
  explicit TextHandlerBackEnd(TextHandler* handler) : handler_(handler) {}
  virtual ~TextHandlerBackEnd();

  // One transform is kept, not a stack of them.
  virtual void doSaveTransform() = 0;
  virtual void doRestoreTransform() = 0;
  // Moves the origin to (x, y) and turns about it.
  virtual void doApplyTransform(float rotation, float x, float y) = 0;
  virtual void doDrawString(char16_t const* text, float x, float y) = 0;
  virtual void doDrawFilledRectangle(Rectangle2d const& rectangle) = 0;

  // Between these two, drawing goes to a transparent image, which doGetImage hands over.
  virtual void doSetupToDrawIntoImage(int width, int height) = 0;
  virtual void doTearDownDrawIntoImage() = 0;

  virtual void doSetupForLogicalBounds() = 0;
  virtual void doSetupForPixelBounds() = 0;
  virtual Rectangle2d doGetStringLogicalBounds(char16_t const* text) = 0;
  // Moves the bounds by the offset, and converts them to logical units with y upwards.
  virtual Rectangle2d doAdjustLogicalBounds(Rectangle2d const& bounds, Point2f const& offset) = 0;
  // Of the text at (x, y), after the handler's rotation.
  virtual Rectangle2i doGetStringPixelBounds(char16_t const* text, float x, float y) = 0;
  virtual void doGetImage(ImageProxy& proxy, Rectangle2i const& bounds) = 0;

  virtual float doGetCapHeight() = 0;
  virtual float doGetHeight() = 0;
  virtual float doGetAscent() = 0;
  virtual float doGetDescent() = 0;
  virtual float doGetLineSpacing() = 0;

  virtual void doSetColor(Color4b const& color) = 0;
  // Replaces the handler's font, for this back end alone.
  virtual void doCreateFont(char16_t const* name, FontWeightType weight, FontAngleType angle, float size) = 0;

 protected:
  TextHandler const& handler() const { return *handler_; }

 private:
  TextHandler* handler_;
};

}  // namespace gui_objects::font
