// The colouring modes that work pixel by pixel. Each gives the values to interpolate at a vertex, and turns
// interpolated values into a colour.

#pragma once

#include "graphics/color_sources.hpp"
#include "graphics/interpolation.hpp"

namespace glee {

struct RGBAShader {
  gui_objects::Color4b const* colors;

  Values<4> atVertex(std::size_t vertex) const {
    auto const [red, green, blue, alpha] = colors[vertex];
    return {double(red), double(green), double(blue), double(alpha)};
  }
  QRgb operator()(Values<4> const& channels) const {
    auto const byte = [&](std::size_t k) { return static_cast<int>(clampedIndex(channels[k], 256)); };
    return qRgba(byte(0), byte(1), byte(2), byte(3));
  }
};

struct ColormapShader {
  QtColormap const& colormap;
  float const* coordinates;

  Values<1> atVertex(std::size_t vertex) const { return {colormap.size() * coordinates[vertex]}; }
  QRgb operator()(Values<1> const& index) const { return colormap.at(index[0]); }
};

// The caller has multiplied the coordinates by their weights already.
struct TextureShader {
  QtTexture const& texture;
  gui_objects::Point2f const* coordinates;
  double const* weights;  // null for ones

  Values<3> atVertex(std::size_t vertex) const {
    return {texture.width() * coordinates[vertex].x, texture.height() * coordinates[vertex].y,
            weights ? weights[vertex] : 1};
  }
  QRgb operator()(Values<3> const& uvw) const { return texture.at(uvw[0] / uvw[2], uvw[1] / uvw[2]); }
};

}  // namespace glee
