/*
 * Paints batches of points, lines, triangles and quads by filling shapes with a QPainter's brush,
 * the pen being off. The colour data and the topology decide the mode, and the function for that
 * mode walks the batch with forEachPrimitive, which leaves the corners of the current primitive in
 * work_. The filling functions take their geometry from work_ alone. Colours that vary from pixel
 * to pixel are computed into an image of the primitive's visible box, which then serves as the
 * brush.
 */
#include "graphics/primitives.hpp"

#include <QLinearGradient>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/conversions.hpp"
#include "graphics/shaders.hpp"

namespace glee {
namespace {

namespace renderer = gui_objects::renderer;

enum class Mode { kFlat, kRGBA, kColormap, kTexture };

// Per-vertex RGBA comes first, then colormap indices, then texels. Points with RGBA are flat,
// since a single vertex leaves nothing to interpolate. The line strip, triangle fan and quad strip
// ignore indices and texels and get one colour per primitive.
Mode chooseMode(renderer::Topology const& topology, ColorData const& colors) {
  if (colors.rgba.perVertex()) return topology == renderer::kPoints ? Mode::kFlat : Mode::kRGBA;
  if (topology == renderer::kLineStrip || topology == renderer::kTriangleFan ||
      topology == renderer::kQuadStrip)
    return Mode::kFlat;
  if (colors.indices.perVertex()) return Mode::kColormap;
  return colors.texels.perVertex() ? Mode::kTexture : Mode::kFlat;
}

Qt::PenStyle dashStyle(unsigned short pattern) {
  switch (pattern) {
    case 0x18FF:
    case 0x6F6F: return Qt::DashDotLine;
    case 0x8888:
    case 0xF0F0:
    case 0xFFC0: return Qt::DashLine;
    case 0xAAAA: return Qt::DotLine;
    default: return Qt::SolidLine;
  }
}

// From the least floor to the greatest ceiling plus 1, both included.
QRect pixelsAbout(QRectF const& area) {
  gui_objects::Rectangle2i const whole = gui_objects::roundOutward(qt2gui::getRectangle2d(area));
  // A QRect made from two points contains both, so 1.2 to 3.5 becomes 1 to 5, five pixels.
  return {QPoint(whole.xmin, whole.ymin), QPoint(whole.xmax + 1, whole.ymax + 1)};
}

// Switches antialiasing off for as long as it lives, if asked to. A smoothed edge lets the background through
// where two triangles meet, and a surface is made of nothing but such edges; aliased, a pixel belongs to the
// one polygon that holds its centre.
class HardEdges {
 public:
  // Remembers whether the hint was on, so that the destructor does not switch on antialiasing that
  // the caller had off.
  HardEdges(QPainter& painter, bool wanted)
      : painter_(painter), restore_(wanted && painter.testRenderHint(QPainter::Antialiasing)) {
    if (restore_) painter_.setRenderHint(QPainter::Antialiasing, false);
  }
  ~HardEdges() {
    if (restore_) painter_.setRenderHint(QPainter::Antialiasing);
  }
  HardEdges(HardEdges const&) = delete;
  HardEdges& operator=(HardEdges const&) = delete;

 private:
  QPainter& painter_;
  bool const restore_;
};

}  // namespace

void QtDraw2D::Impl::paint(Batch const& batch) {
  // Text leaves a pen behind, and a computed brush its origin.
  painter->setPen(Qt::NoPen);
  painter->setBrushOrigin(0, 0);
  // Lives until the painting function chosen below has returned.
  HardEdges const polygons(*painter, batch.topology.corners >= 3);

  ColorData const& colors = batch.colors;
  switch (chooseMode(batch.topology, colors)) {
    case Mode::kFlat: return paintFlat(batch);
    case Mode::kRGBA:
      if (batch.topology.corners == 2) return paintGradientLines(batch);
      return paintShaded(batch, RGBAShader{colors.rgba.values});
    case Mode::kColormap: return paintShaded(batch, ColormapShader{*colormap, colors.indices.values});
    case Mode::kTexture:
      return paintShaded(batch, TextureShader{*texture, colors.texels.values, batch.weights});
  }
}

QRect QtDraw2D::Impl::visibleArea() const {
  QPaintDevice const* const device = painter->device();
  if (!device) return {};
  return pixelsAbout(
      painter->combinedTransform().inverted().mapRect(QRectF(0, 0, device->width(), device->height())));
}

template <class PaintOne>
void QtDraw2D::Impl::forEachPrimitive(Batch const& batch, PaintOne const& paintOne) {
  for (std::size_t i = 0; i < batch.count; ++i) {
    bool finite = true;
    for (std::size_t k = 0; k < batch.topology.corners; ++k) {
      gui_objects::Point2f const point = batch.points[batch.topology.vertex(i, k)];
      finite = finite && std::isfinite(point.x) && std::isfinite(point.y);
      work_[k] = gui2qt::getQPointF(point);
    }
    if (finite) paintOne(i);
  }
}

void QtDraw2D::Impl::paintFlat(Batch const& batch) {
  forEachPrimitive(batch, [&](std::size_t i) {
    painter->setBrush(gui2qt::getQColor(lookupColor(batch.colors, color, i, batch.topology.vertex(i, 0))));
    fill(batch.topology.corners);
  });
}

void QtDraw2D::Impl::paintGradientLines(Batch const& batch) {
  forEachPrimitive(batch, [&](std::size_t i) {
    // The gradient's points agree with work_ only while the brush origin is 0, 0, as paint has set
    // it. Past either end, under the caps, the end colour continues.
    QLinearGradient gradient(work_[0], work_[1]);
    for (int end : {0, 1})
      gradient.setColorAt(end, gui2qt::getQColor(batch.colors.rgba.values[batch.topology.vertex(i, end)]));
    painter->setBrush(gradient);
    fill(2);
  });
}

template <class Shader>
void QtDraw2D::Impl::paintShaded(Batch const& batch, Shader const& shader) {
  forEachPrimitive(batch, [&](std::size_t i) {
    auto const vertex = [&](std::size_t corner) { return batch.topology.vertex(i, corner); };
    switch (batch.topology.corners) {
      case 1:
        painter->setBrush(QColor::fromRgba(shader(shader.atVertex(i))));
        fillPoint();
        break;
      case 2: shadeLine(shader, vertex(0), vertex(1)); break;
      case 3: shadeTriangle(shader, vertex(0), vertex(1), vertex(2)); break;
      default:
        shadeTriangle(shader, vertex(0), vertex(1), vertex(2));
        // The quad is split along the diagonal from corner 0 to corner 2. shadeTriangle reads its
        // points from work_[0] to work_[2], so corners 0, 2 and 3 move there, in the order in
        // which their vertices are passed below; otherwise values and positions would not match.
        work_ = {work_[0], work_[2], work_[3]};
        shadeTriangle(shader, vertex(0), vertex(2), vertex(3));
    }
  });
}

template <class Shader>
void QtDraw2D::Impl::shadeLine(Shader const& shader, std::size_t first, std::size_t second) {
  QPainterPath const outline = lineOutline();
  // The outline is empty for a width that is not finite, so this return also keeps such a width
  // out of the integer bounds computed next.
  if (outline.isEmpty()) return;
  QRect bounds;
  copyWorkPolyBounds(bounds, 2);
  // The square caps of a slanted line reach further than half its width, and a brush repeats beyond its edge.
  bounds |= pixelsAbout(outline.controlPointRect());
  if (setComputedBrush(bounds, fitSegment(work_.data(), shader.atVertex(first), shader.atVertex(second)),
                       shader))
    painter->drawPath(outline);
}

template <class Shader>
void QtDraw2D::Impl::shadeTriangle(Shader const& shader, std::size_t first, std::size_t second,
                                   std::size_t third) {
  QRect bounds;
  copyWorkPolyBounds(bounds, 3);
  auto const field =
      fitTriangle(work_.data(), shader.atVertex(first), shader.atVertex(second), shader.atVertex(third));
  if (setComputedBrush(bounds, field, shader)) fill(3);
}

template <std::size_t N, class Shader>
bool QtDraw2D::Impl::setComputedBrush(QRect const& bounds, LinearField<N> const& field,
                                      Shader const& shader) {
  // Clipping limits the image by the device and not by the primitive, which may reach far outside
  // it.
  QRect const box = bounds & visibleArea();
  if (box.isEmpty()) return false;
  QImage image = workImage_.compute(box, field, shader);
  if (image.isNull()) throw std::bad_alloc();
  painter->setBrush(QPixmap::fromImage(std::move(image)));
  // A texture brush repeats from its origin, so the image's first pixel has to lie on the corner
  // of the box it was computed for.
  painter->setBrushOrigin(box.topLeft());
  return true;
}

void QtDraw2D::Impl::fill(std::size_t corners) {
  switch (corners) {
    case 1: return fillPoint();
    case 2: return painter->drawPath(lineOutline());
    default: return painter->drawPolygon(work_.data(), static_cast<int>(corners), Qt::OddEvenFill);
  }
}

void QtDraw2D::Impl::fillPoint() {
  // The square is one unit wider than pointSize: size 3 gives a half of 2 and a side of 4, and
  // size 0 still gives a side of 1.
  double const half = (pointSize + 1.0) / 2;
  if (!std::isfinite(half)) return;
  QPointF const& centre = work_[0];
  QPointF const square[] = {centre + QPointF(-half, -half), centre + QPointF(half, -half),
                            centre + QPointF(half, half), centre + QPointF(-half, half)};
  painter->drawPolygon(square, 4);
}

QPainterPath QtDraw2D::Impl::lineOutline() const {
  if (!std::isfinite(lineWidth)) return {};
  QPainterPath segment(work_[0]);
  segment.lineTo(work_[1]);
  QPainterPathStroker stroker;
  stroker.setWidth(lineWidth);
  stroker.setDashPattern(dashStyle(stipplePattern));
  return stroker.createStroke(segment);
}

void QtDraw2D::Impl::copyWorkPolyBounds(QRect& bounds, int n) const {
  // Half the width is rounded up. A line of width 3 from (0, 0) to (10, 0) gets a margin of 2, so
  // its ends cover -2 to 3 and 8 to 13 across, and the bounds are -2 to 13 by -2 to 3.
  double const margin = n == 2 ? std::ceil(lineWidth / 2) : 0;
  int left = std::numeric_limits<int>::max(), top = left, right = -left, bottom = -left;
  for (int k = 0; k < n; ++k) {
    QRect const about = pixelsAbout(QRectF(work_[k], work_[k]).adjusted(-margin, -margin, margin, margin));
    left = std::min(left, about.left());
    top = std::min(top, about.top());
    right = std::max(right, about.right());
    bottom = std::max(bottom, about.bottom());
  }
  bounds.setCoords(left, top, right, bottom);
}

}  // namespace glee
