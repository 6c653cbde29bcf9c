// Where colours come from: colormaps, textures, and the flat colour of a primitive.

#pragma once

#include <QColor>
#include <vector>

#include "platform/graphics/guicore/vertex_data.hpp"

namespace glee {

// The whole part of the value, clamped to 0 .. size - 1 before it is converted. NaN gives 0.
inline std::size_t clampedIndex(double value, std::size_t size) {
  if (!(value > 0)) return 0;
  return value < static_cast<double>(size) ? static_cast<std::size_t>(value) : size - 1;
}

// What a missing or empty colormap or texture gives.
inline constexpr QRgb kWhite = 0xFFFFFFFF;

class QtColormap final : public gui_objects::renderer::Colormap {
 public:
  QtColormap() = default;
  QtColormap(gui_objects::Color4b const* colors, std::size_t count);

  double size() const { return static_cast<double>(entries_.size()); }
  QRgb at(double index) const {
    return entries_.empty() ? kWhite : entries_[clampedIndex(index, entries_.size())];
  }

 private:
  std::vector<QRgb> entries_;
};

class QtTexture final : public gui_objects::renderer::Texture {
 public:
  QtTexture() = default;
  // Throws std::length_error if there cannot be that many colours.
  QtTexture(gui_objects::Color4b const* colors, std::size_t width, std::size_t height);

  double width() const { return static_cast<double>(width_); }
  double height() const { return static_cast<double>(height_); }
  QRgb at(double x, double y) const {
    if (texels_.empty()) return kWhite;
    return texels_[clampedIndex(y, height_) * width_ + clampedIndex(x, width_)];
  }

 private:
  std::size_t width_ = 0;
  std::size_t height_ = 0;
  std::vector<QRgb> texels_;
};

// The colour data of one drawing call.
struct ColorData {
  gui_objects::renderer::RGBAData rgba;
  gui_objects::renderer::ColorIndexData indices;
  gui_objects::renderer::TextureIndexData texels;
  gui_objects::renderer::SecondaryColorData secondary;
};

// The flat colour of a primitive: from the RGBA data, or `current` if there is no data at all, or else black.
// Where black stands in for a colormap or a texture and there is a secondary colour, an index beyond 32
// signed bits raises "Vexor:indexTooLarge".
VX_EXPORT gui_objects::Color4b lookupColor(ColorData const& data, gui_objects::Color4b const& current,
                                           std::size_t primitive, std::size_t vertex);

}  // namespace glee
