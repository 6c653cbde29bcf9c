/*
 * Paints shapes and labels, and finds the shapes under a pixel. Painting sets the colormap and
 * texture, clears the area last given to reshape, then draws the shapes in list order and the
 * labels over them. Hit testing walks the shapes backwards, so the last painted comes first, and
 * takes primitives apart with the same topology that painting uses. Labels take no part in it.
 */
#include "platform/graphics/scenegraphics/scene.hpp"

#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <memory>

#include "platform/graphics/scenegraphics/registration.hpp"

namespace sg {
namespace {

using namespace gui_objects;

template <class T>
renderer::VertexData<T> perVertex(std::vector<T> const& values, Shape const& shape) {
  // A list shorter than the points counts as absent, so that nothing reads past its end: for 4
  // points, 3 colours are ignored.
  if (values.size() < shape.points.size()) return {};
  return {values.data(), renderer::DataType::kPerVertex};
}

void paintShape(Draw2D& draw, Shape const& shape) {
  draw.setColor(shape.color);
  draw.setPointSize(shape.size);
  draw.setLineWidth(shape.size);
  draw.setLineStipple(shape.stipple, 1);
  // Points left over after the last whole primitive are not counted: 7 points as separate
  // triangles make (7 - 3) / 3 + 1 = 2.
  draw.paint(shape.topology, shape.topology.primitivesIn(shape.points.size()), shape.points.data(),
             perVertex(shape.weights, shape).values, perVertex(shape.colors, shape),
             perVertex(shape.colormapCoordinates, shape), perVertex(shape.textureCoordinates, shape));
}

void paintLabel(Draw2D& draw, Label& label, UTF16String const& fontName) {
  font::FontFactory* const factory = GetFontFactory();
  if (!factory) return;
  // The caller owns what the factory makes, so the font lives for this one label.
  std::unique_ptr<font::Font> const labelFont(factory->create(fontName.c_str(), font::FontWeightType::kNormal,
                                                              font::FontAngleType::kNormal, label.size));
  draw.drawStrings(label.lines, &label.position, labelFont.get(), font::Interpreter::kPlain, label.color,
                   label.placement.rotation, label.placement.horizontal, label.placement.vertical, 1);
}

bool covers(QPolygonF const& corners, float size, QPointF const& point) {
  if (corners.size() == 1) {
    QPointF const distance = point - corners[0];
    // A point is hit within a square, half a pixel wider on each side than its size: size 3
    // reaches 2 from the centre.
    return std::max(qAbs(distance.x()), qAbs(distance.y())) <= (size + 1) / 2;
  }
  if (corners.size() > 2) return corners.containsPoint(point, Qt::OddEvenFill);
  // A line has no area to test, so its outline at the given width is tested instead.
  QPainterPath line;
  line.addPolygon(corners);
  QPainterPathStroker stroker;
  stroker.setWidth(size);
  return stroker.createStroke(line).contains(point);
}

bool covers(Shape const& shape, QPointF const& point) {
  for (std::size_t i = 0; i < shape.topology.primitivesIn(shape.points.size()); ++i) {
    QPolygonF corners;
    for (std::size_t k = 0; k < shape.topology.corners; ++k) {
      // In a fan, primitive 1 has the corners 0, 2 and 3; in a strip it has 1, 2 and 3.
      Point2f const corner = shape.points[shape.topology.vertex(i, k)];
      corners.append({corner.x, corner.y});
    }
    if (covers(corners, shape.size, point)) return true;
  }
  return false;
}

}  // namespace

void Scene::paint(Draw2D& draw, bool) {
  std::unique_ptr<renderer::Colormap> const map(draw.createColormap(colormap.data(), colormap.size()));
  // The height follows from the pixel count: 12 pixels at width 4 make 3 rows. Width 0 gives
  // height 0 instead of a division by zero.
  std::unique_ptr<renderer::Texture> const image(
      draw.createTexture(texture.data(), textureWidth, textureWidth ? texture.size() / textureWidth : 0));
  draw.setColormap(map.get());
  draw.setTexture(image.get());

  draw.clearBackground(width_, height_, background[0], background[1], background[2], background[3]);
  for (Shape const& shape : shapes) paintShape(draw, shape);
  for (Label& label : labels) paintLabel(draw, label, fontName);
}

HitTestResult Scene::hitTest(int x, int y) {
  QPointF const centre(x + 0.5, y + 0.5);
  HitTestResult result;
  // A shape with cookie 0 is painted but cannot be hit. Each other shape adds at most one hit,
  // however many of its primitives cover the pixel's centre.
  for (auto shape = shapes.rbegin(); shape != shapes.rend(); ++shape)
    if (shape->cookie != 0 && covers(*shape, centre))
      result.hits.push_back({shape->cookie, {centre.x(), centre.y(), 0}});
  return result;
}

void Scene::reshape(int, int, int width, int height) {
  width_ = width;
  height_ = height;
}

}  // namespace sg
