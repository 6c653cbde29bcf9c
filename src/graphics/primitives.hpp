// The state of a QtDraw2D, and the painting of points, lines and polygons with it.

#pragma once

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <optional>

#include "graphics/color_sources.hpp"
#include "graphics/draw2d.hpp"
#include "graphics/interpolation.hpp"

namespace glee {

class QtDraw2D::Impl {
 public:
  // The arguments of one drawing call.
  struct Batch {
    gui_objects::renderer::Topology topology;
    std::size_t count;
    gui_objects::Point2f const* points;
    double const* weights;
    ColorData colors;
  };

  explicit Impl(QPainter* target) : painter(target) {}

  // Primitives with a vertex that is not finite are left out. Triangles and quads are filled without
  // antialiasing; lines and points follow the painter's hint.
  void paint(Batch const& batch);

  // The paint device, in the painter's coordinates.
  QRect visibleArea() const;

  QPainter* painter;
  gui_objects::Color4b color;
  float lineWidth = 0;
  bool lineSmoothing = true;
  unsigned short stipplePattern = 0xFFFF;
  int stippleFactor = 1;
  bool textSmoothing = true;
  std::optional<gui_objects::Rectangle2i> scissor;
  QtColormap const* colormap = &noColormap_;
  QtTexture const* texture = &noTexture_;
  float pointSize = 0;

 private:
  // Calls `paintOne` with the number of each primitive, whose points are then the work vertices.
  template <class PaintOne>
  void forEachPrimitive(Batch const& batch, PaintOne const& paintOne);

  void paintFlat(Batch const& batch);
  void paintGradientLines(Batch const& batch);
  template <class Shader>
  void paintShaded(Batch const& batch, Shader const& shader);
  template <class Shader>
  void shadeLine(Shader const& shader, std::size_t first, std::size_t second);
  template <class Shader>
  void shadeTriangle(Shader const& shader, std::size_t first, std::size_t second, std::size_t third);
  // False if there is nothing to fill.
  template <std::size_t N, class Shader>
  bool setComputedBrush(QRect const& bounds, LinearField<N> const& field, Shader const& shader);

  // Fills the point, line or polygon of the first work vertices with the painter's brush.
  void fill(std::size_t corners);
  void fillPoint();
  QPainterPath lineOutline() const;
  // The pixels about the first n work vertices, with room for the width of a line. Inverted if n is below 1.
  void copyWorkPolyBounds(QRect& bounds, int n) const;

  QtColormap const noColormap_;
  QtTexture const noTexture_;
  std::array<QPointF, 4> work_;
  WorkImage workImage_;
};

}  // namespace glee
