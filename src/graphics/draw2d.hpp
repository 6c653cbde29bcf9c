// The graphics system's 2-D drawing interface on a QPainter, for the length of one paint. docs/graphics.md
// has the colouring modes of each primitive.

#pragma once

#include <memory>

#include "platform/graphics/guicore/draw2d.hpp"

class QPainter;

namespace glee {

class VX_EXPORT QtDraw2D final : public gui_objects::Draw2D {
 public:
  using Color4b = gui_objects::Color4b;
  using Point2f = gui_objects::Point2f;

  // Borrows the painter and switches its antialiasing on. Drawing changes its pen, brush and font.
  explicit QtDraw2D(QPainter* painter);
  ~QtDraw2D() override;

  void setColor(Color4b const& color) override;
  void setPointSize(float size) override;
  void setLineWidth(float width) override;
  // Line smoothing, the stipple factor and the scissor rectangle are recorded, but have no effect.
  void setLineSmoothing(bool smooth) override;
  void setLineStipple(unsigned short pattern, int factor) override;
  void setSurfaceAttributes(gui_objects::SurfaceAttributes const&) override {}
  void setTextSmoothing(bool smooth) override;
  void setTextAttributes(gui_objects::TextAttributes const&) override {}
  void setScissorRectangle(gui_objects::Rectangle2i const* rectangle) override;
  // Null, or one of another back end, leaves the current one.
  void setColormap(gui_objects::renderer::Colormap const* colormap) override;
  void setTexture(gui_objects::renderer::Texture const* texture) override;

  // Draws nothing unless the font is a QtFont.
  void drawStrings(std::vector<gui_objects::UTF16String>& strings, Point2f const* position,
                   gui_objects::font::Font const* font, gui_objects::font::Interpreter const& interpreter,
                   Color4b const& color, double rotation, gui_objects::font::TextHorzAlign horizontal,
                   gui_objects::font::TextVertAlign vertical, float scale) override;

  void paintPoints(std::size_t count, Point2f const* points, RGBAData const&, ColorIndexData const&,
                   TextureIndexData const&, SecondaryColorData const&) override;
  void paintLines(std::size_t count, Point2f const* points, double const* w, RGBAData const&,
                  ColorIndexData const&, TextureIndexData const&, SecondaryColorData const&) override;
  void paintLineStrip(std::size_t count, Point2f const* points, double const* w, RGBAData const&,
                      ColorIndexData const&, TextureIndexData const&, SecondaryColorData const&) override;
  void paintTriangles(std::size_t count, Point2f const* points, double const* w, RGBAData const&,
                      ColorIndexData const&, TextureIndexData const&, SecondaryColorData const&) override;
  void paintTriangleStrip(std::size_t count, Point2f const* points, double const* w, RGBAData const&,
                          ColorIndexData const&, TextureIndexData const&, SecondaryColorData const&) override;
  void paintTriangleFan(std::size_t count, Point2f const* points, double const* w, RGBAData const&,
                        ColorIndexData const&, TextureIndexData const&, SecondaryColorData const&) override;
  void paintQuads(std::size_t count, Point2f const* points, double const* w, RGBAData const&,
                  ColorIndexData const&, TextureIndexData const&, SecondaryColorData const&) override;
  void paintQuadStrip(std::size_t count, Point2f const* points, double const* w, RGBAData const&,
                      ColorIndexData const&, TextureIndexData const&, SecondaryColorData const&) override;

  void blitTrue32(gui_objects::Rectangle2i const&, Color4b const*) override {}
  void blitBitmap(gui_objects::Rectangle2i const&, std::uint8_t const*) override {}

  gui_objects::renderer::Colormap* createColormap(Color4b const* colors, unsigned long count) override;
  gui_objects::renderer::Texture* createTexture(Color4b const* colors, unsigned long width,
                                                unsigned long height) override;
  void clearBackground(unsigned long width, unsigned long height, float red, float green, float blue,
                       float alpha) override;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace glee
