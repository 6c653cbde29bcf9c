// An image with a drawing back end on it, and ways to look at its pixels.

#pragma once

#include <QImage>
#include <QPainter>

#include "graphics/draw2d.hpp"

namespace test {

inline QImage transparentImage(int side) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(0);
  return image;
}

struct Surface {
  explicit Surface(int side = 64) : image(transparentImage(side)) {}

  QImage image;
  QPainter painter{&image};
  glee::QtDraw2D draw{&painter};
};

// The box about the pixels whose alpha is above the threshold.
inline QRect inkOf(QImage const& image, int threshold = 0) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > threshold) ink |= QRect(x, y, 1, 1);
  return ink;
}

}  // namespace test
