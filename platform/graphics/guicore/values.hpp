// The value types of the graphics system. On a paint device x runs to the right and y downwards.

#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/export.hpp"

namespace gui_objects {

using UTF16String = std::u16string;

// The colour channels are not multiplied by alpha.
struct Color4b {
  std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
  friend bool operator==(Color4b const&, Color4b const&) = default;
};

struct Point2f {
  float x = 0, y = 0;
};

struct Point3d {
  double x = 0, y = 0, z = 0;
};

struct Vector2d {
  double x = 0, y = 0;
};

template <class T>
struct Rectangle2 {
  T xmin = 0, ymin = 0, xmax = 0, ymax = 0;

  T width() const { return xmax - xmin; }
  T height() const { return ymax - ymin; }
  bool empty() const { return !(xmin < xmax && ymin < ymax); }
  friend bool operator==(Rectangle2 const&, Rectangle2 const&) = default;
};

using Rectangle2d = Rectangle2<double>;
using Rectangle2i = Rectangle2<int>;

// Whole coordinates stay within plus or minus this, so that sums and differences of them cannot overflow.
inline constexpr int kCoordinateLimit = 1 << 29;

// The smallest rectangle of whole pixels that holds the given one, cut to the limit. NaN becomes 0.
VX_EXPORT Rectangle2i roundOutward(Rectangle2d const& rectangle);

}  // namespace gui_objects
