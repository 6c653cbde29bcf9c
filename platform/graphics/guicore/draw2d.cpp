/*
 * Sends a paint call to the virtual operation that matches its topology, by way of a table of
 * member pointers.
 */
#include "platform/graphics/guicore/draw2d.hpp"

#include <stdexcept>
#include <utility>

namespace gui_objects {

renderer::Colormap::~Colormap() = default;
renderer::Texture::~Texture() = default;
Draw2D::~Draw2D() = default;

void Draw2D::paint(renderer::Topology const& topology, std::size_t count, Point2f const* points,
                   double const* w, RGBAData const& rgba, ColorIndexData const& indices,
                   TextureIndexData const& texels, SecondaryColorData const& secondary) {
  // The pointers name virtual functions, so a call through them reaches the back end's override.
  static constexpr std::pair<renderer::Topology, PaintOperation Draw2D::*> kOperations[] = {
      {renderer::kLines, &Draw2D::paintLines},
      {renderer::kLineStrip, &Draw2D::paintLineStrip},
      {renderer::kTriangles, &Draw2D::paintTriangles},
      {renderer::kTriangleStrip, &Draw2D::paintTriangleStrip},
      {renderer::kTriangleFan, &Draw2D::paintTriangleFan},
      {renderer::kQuads, &Draw2D::paintQuads},
      {renderer::kQuadStrip, &Draw2D::paintQuadStrip}};

  // Points are kept out of the table because paintPoints takes no weights and so has another
  // signature; `w` is dropped here.
  if (topology == renderer::kPoints) return paintPoints(count, points, rgba, indices, texels, secondary);
  for (auto const& [known, operation] : kOperations)
    if (known == topology) return (this->*operation)(count, points, w, rgba, indices, texels, secondary);
  // Reached when the topology is neither kPoints nor in the table.
  throw std::invalid_argument("No drawing operation has this topology.");
}

}  // namespace gui_objects
