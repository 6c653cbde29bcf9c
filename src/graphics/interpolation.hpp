// Values that are linear in x and y, fitted to the vertices of a segment or a triangle, and an image that is
// computed from them.

#pragma once

#include <QImage>
#include <QRect>
#include <array>
#include <span>

namespace glee {

template <std::size_t N>
using Values = std::array<double, N>;

template <std::size_t N>
struct LinearField {
  QPointF origin;
  Values<N> atOrigin;
  Values<N> perX{};
  Values<N> perY{};

  Values<N> at(QPointF const& point) const {
    QPointF const offset = point - origin;
    Values<N> values;
    for (std::size_t k = 0; k < N; ++k) values[k] = atOrigin[k] + perX[k] * offset.x() + perY[k] * offset.y();
    return values;
  }
};

// Constant across the segment, and extended beyond its ends. Without length, it is the first value
// everywhere.
template <std::size_t N>
LinearField<N> fitSegment(QPointF const* ends, Values<N> const& first, Values<N> const& second) {
  LinearField<N> field{ends[0], first};
  QPointF const along = ends[1] - ends[0];
  double const squaredLength = QPointF::dotProduct(along, along);
  if (squaredLength == 0) return field;
  for (std::size_t k = 0; k < N; ++k) {
    field.perX[k] = (second[k] - first[k]) * along.x() / squaredLength;
    field.perY[k] = (second[k] - first[k]) * along.y() / squaredLength;
  }
  return field;
}

// The plane through the three values. Without area, it is the first value everywhere.
template <std::size_t N>
LinearField<N> fitTriangle(QPointF const* corners, Values<N> const& first, Values<N> const& second,
                           Values<N> const& third) {
  LinearField<N> field{corners[0], first};
  QPointF const u = corners[1] - corners[0];
  QPointF const v = corners[2] - corners[0];
  double const determinant = u.x() * v.y() - u.y() * v.x();
  if (determinant == 0) return field;
  for (std::size_t k = 0; k < N; ++k) {
    double const alongU = second[k] - first[k];
    double const alongV = third[k] - first[k];
    field.perX[k] = (alongU * v.y() - alongV * u.y()) / determinant;
    field.perY[k] = (alongV * u.x() - alongU * v.x()) / determinant;
  }
  return field;
}

// One buffer for all the primitives of a scene. It only grows, but a primitive pays only for its own box.
class WorkImage {
 public:
  // An image of the box, whose pixel (j, i) is `shade` of the field at the box's corner plus (j, i). It is
  // null if there is no memory for it.
  template <std::size_t N, class Shade>
  QImage compute(QRect const& box, LinearField<N> const& field, Shade const& shade) {
    QSize const size = box.size();
    if (image_.width() < size.width() || image_.height() < size.height())
      image_ = QImage(size.expandedTo(image_.size()), QImage::Format_ARGB32);
    if (image_.isNull()) return {};

    Values<N> rowStart = field.at(box.topLeft());
    for (int row = 0; row < size.height(); ++row) {
      Values<N> values = rowStart;
      for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(image_.scanLine(row)), size.width())) {
        pixel = shade(values);
        advance(values, field.perX);
      }
      advance(rowStart, field.perY);
    }
    return image_.copy({{0, 0}, size});
  }

 private:
  template <std::size_t N>
  static void advance(Values<N>& values, Values<N> const& step) {
    for (std::size_t k = 0; k < N; ++k) values[k] += step[k];
  }

  QImage image_;
};

}  // namespace glee
