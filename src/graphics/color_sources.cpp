/*
 * Packs colours into Qt's 32-bit form for colormaps and textures, and picks the flat colour of a
 * primitive. The packed copies are made once, at construction, so later lookups don't need the
 * caller's arrays.
 */
#include "graphics/color_sources.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/arrays/errors.hpp"

namespace glee {
namespace {

using gui_objects::Color4b;

// Opaque red becomes 0xFFFF0000, since QRgb keeps alpha in the top byte.
std::vector<QRgb> pack(Color4b const* colors, std::size_t count) {
  std::vector<QRgb> packed(count);
  std::transform(colors, colors + count, packed.begin(),
                 [](Color4b color) { return qRgba(color.red, color.green, color.blue, color.alpha); });
  return packed;
}

std::size_t area(std::size_t width, std::size_t height) {
  // Dividing avoids the overflow it tests for, and height 0 is ruled out before the division. With
  // a 64-bit size_t, 2^33 by 2^31 would wrap to 0; here 2^33 exceeds the quotient 2^33 - 1 and
  // throws.
  if (height != 0 && width > std::numeric_limits<std::size_t>::max() / height)
    throw std::length_error("The texture is too large.");
  return width * height;
}

}  // namespace

QtColormap::QtColormap(Color4b const* colors, std::size_t count) : entries_(pack(colors, count)) {}

QtTexture::QtTexture(Color4b const* colors, std::size_t width, std::size_t height)
    : width_(width), height_(height), texels_(pack(colors, area(width, height))) {}

Color4b lookupColor(ColorData const& data, Color4b const& current, std::size_t primitive,
                    std::size_t vertex) {
  using enum gui_objects::renderer::DataType;
  constexpr std::size_t kLargestIndex = std::numeric_limits<std::int32_t>::max();
  switch (data.rgba.type) {
    case kOverall: return data.rgba.values[0];
    case kPerPrimitive: return data.rgba.values[primitive];
    case kPerVertex: return data.rgba.values[vertex];
    case kNone:
      // Only here does the current colour count; with indices or texels present, control leaves
      // the switch and reaches the black below.
      if (!data.indices.present() && !data.texels.present()) return current;
      if (data.secondary.present && std::max(primitive, vertex) > kLargestIndex)
        qxErrMsg(qxERR_INDEX_TOO_LARGE);
  }
  return {0, 0, 0, 255};
}

}  // namespace glee
