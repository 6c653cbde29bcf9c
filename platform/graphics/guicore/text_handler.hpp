// Lays out lines of plain text about an anchor, and measures or draws them through its font's back end.

#pragma once

#include <memory>

#include "platform/graphics/guicore/text_back_end.hpp"

namespace gui_objects::font {

class VX_EXPORT TextHandler {
 public:
  // The scale gives pixels per logical unit, and so magnifies the font. One that is not a positive number
  // counts as 1.
  TextHandler(Font const& font, StringProperties const& properties, ImageType imageType, bool smoothing,
              float scale, Color4b const& color, std::vector<UTF16String> const& strings);
  TextHandler(TextHandler const&) = delete;
  TextHandler& operator=(TextHandler const&) = delete;

  Font const& font() const { return font_; }
  Color4b const& color() const { return color_; }
  float rotation() const { return static_cast<float>(properties_.rotation); }
  float scale() const { return scale_; }
  bool antialias() const { return imageType_ == ImageType::kAntialiased; }
  bool smoothing() const { return smoothing_; }
  TextHandlerBackEnd& backEnd() { return *backEnd_; }

  // With the anchor at (x, y) of the back end's surface.
  void draw(float x, float y);
  // Into an image the size of the pixel bounds. Text without extent leaves the proxy alone.
  void render(ImageProxy& proxy);

  // About the anchor: before rotation, in logical units, with y upwards.
  Rectangle2d logicalBounds();
  // About the anchor: after rotation, in pixels, with y downwards.
  Rectangle2i pixelBounds();

 private:
  struct Line {
    UTF16String text;
    Point2f origin;  // from the anchor, before rotation
  };

  void layOut(std::vector<UTF16String> const& strings);
  float firstBaseline(std::size_t lineCount);
  float lineStart(UTF16String const& text);

  Font const& font_;
  StringProperties properties_;
  ImageType imageType_;
  bool smoothing_;
  float scale_;
  Color4b color_;
  std::vector<Line> lines_;
  std::unique_ptr<TextHandlerBackEnd> backEnd_;  // last, since making it reads the others
};

}  // namespace gui_objects::font
