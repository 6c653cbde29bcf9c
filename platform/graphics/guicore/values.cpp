/*
 * Rounds rectangles to whole pixels within the coordinate limit: -0.5 to 2.1 becomes -1 to 3.
 */
#include "platform/graphics/guicore/values.hpp"

#include <algorithm>
#include <cmath>

namespace gui_objects {
namespace {

int toCoordinate(double whole) {
  // Clamping would let NaN through, and converting it to int is undefined. Infinities end at the
  // limit.
  if (std::isnan(whole)) return 0;
  return static_cast<int>(std::clamp<double>(whole, -kCoordinateLimit, kCoordinateLimit));
}

}  // namespace

Rectangle2i roundOutward(Rectangle2d const& rectangle) {
  return {toCoordinate(std::floor(rectangle.xmin)), toCoordinate(std::floor(rectangle.ymin)),
          toCoordinate(std::ceil(rectangle.xmax)), toCoordinate(std::ceil(rectangle.ymax))};
}

}  // namespace gui_objects
