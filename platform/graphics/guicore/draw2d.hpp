// The interface through which a scene is drawn in two dimensions. Coordinates and sizes are in pixels.

#pragma once

#include <vector>

#include "platform/graphics/guicore/font.hpp"
#include "platform/graphics/guicore/vertex_data.hpp"

namespace gui_objects {

struct SurfaceAttributes {};
struct TextAttributes {};

class VX_EXPORT Draw2D {
 public:
  using RGBAData = renderer::RGBAData;
  using ColorIndexData = renderer::ColorIndexData;
  using TextureIndexData = renderer::TextureIndexData;
  using SecondaryColorData = renderer::SecondaryColorData;

  // The signature of the line and polygon operations. `count` counts primitives. `w` has the perspective
  // weight of each vertex, which textures use; null stands for ones.
  using PaintOperation = void(std::size_t count, Point2f const* points, double const* w, RGBAData const&,
                              ColorIndexData const&, TextureIndexData const&, SecondaryColorData const&);

  virtual ~Draw2D();

  // The colour of primitives that bring none.
  virtual void setColor(Color4b const& color) = 0;
  virtual void setPointSize(float size) = 0;
  virtual void setLineWidth(float width) = 0;
  virtual void setLineSmoothing(bool smooth) = 0;
  virtual void setLineStipple(unsigned short pattern, int factor) = 0;
  virtual void setSurfaceAttributes(SurfaceAttributes const&) = 0;
  virtual void setTextSmoothing(bool smooth) = 0;
  virtual void setTextAttributes(TextAttributes const&) = 0;
  virtual void setScissorRectangle(Rectangle2i const* rectangle) = 0;
  // Both are borrowed for as long as they are set.
  virtual void setColormap(renderer::Colormap const* colormap) = 0;
  virtual void setTexture(renderer::Texture const* texture) = 0;

  // One line for each string. The rotation is in radians, counter-clockwise about the position.
  virtual void drawStrings(std::vector<UTF16String>& strings, Point2f const* position, font::Font const* font,
                           font::Interpreter const& interpreter, Color4b const& color, double rotation,
                           font::TextHorzAlign, font::TextVertAlign, float scale) = 0;

  virtual void paintPoints(std::size_t count, Point2f const* points, RGBAData const&, ColorIndexData const&,
                           TextureIndexData const&, SecondaryColorData const&) = 0;
  virtual PaintOperation paintLines = 0;
  virtual PaintOperation paintLineStrip = 0;
  virtual PaintOperation paintTriangles = 0;
  virtual PaintOperation paintTriangleStrip = 0;
  virtual PaintOperation paintTriangleFan = 0;
  virtual PaintOperation paintQuads = 0;
  virtual PaintOperation paintQuadStrip = 0;

  virtual void blitTrue32(Rectangle2i const& target, Color4b const* pixels) = 0;
  virtual void blitBitmap(Rectangle2i const& target, std::uint8_t const* bits) = 0;

  // The caller owns what these two make, which may outlive the back end. A texture's colours go row by row.
  virtual renderer::Colormap* createColormap(Color4b const* colors, unsigned long count) = 0;
  virtual renderer::Texture* createTexture(Color4b const* colors, unsigned long width,
                                           unsigned long height) = 0;

  // The channels run from 0 to 1.
  virtual void clearBackground(unsigned long width, unsigned long height, float red, float green, float blue,
                               float alpha) = 0;

  // Calls the operation that belongs to the topology.
  void paint(renderer::Topology const& topology, std::size_t count, Point2f const* points, double const* w,
             RGBAData const&, ColorIndexData const&, TextureIndexData const&, SecondaryColorData const& = {});
};

}  // namespace gui_objects
