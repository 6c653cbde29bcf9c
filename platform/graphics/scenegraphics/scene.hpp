// A small scene in pixel coordinates: shapes, painted in order, and labels on top of them. Derive from it to
// hear of mouse events.

#pragma once

#include <array>
#include <vector>

#include "platform/graphics/guicore/scene_server_proxy.hpp"

namespace sg {

// A run of primitives. Each list after `points` counts only if it has a value for every point.
struct Shape {
  gui_objects::renderer::Topology topology = gui_objects::renderer::kTriangles;
  std::vector<gui_objects::Point2f> points{};
  std::vector<gui_objects::Color4b> colors{};
  std::vector<float> colormapCoordinates{};
  std::vector<gui_objects::Point2f> textureCoordinates{};
  std::vector<double> weights{};
  gui_objects::Color4b color{};  // if no list colours it
  float size = 1;                // the line width or the point size
  unsigned short stipple = 0xFFFF;
  long long cookie = 0;  // what a hit test answers; with 0 the shape cannot be hit
};

struct Label {
  std::vector<gui_objects::UTF16String> lines{};
  gui_objects::Point2f position{};
  gui_objects::font::StringProperties placement{};
  gui_objects::Color4b color{};
  float size = 10;  // points
};

class VX_EXPORT Scene : public gui_objects::scene_server::SceneServerProxy {
 public:
  void paint(gui_objects::Draw2D& draw, bool flag) override;
  gui_objects::HitTestResult hitTest(int x, int y) override;
  void reshape(int x, int y, int width, int height) override;

  std::array<float, 4> background{1, 1, 1, 1};
  std::vector<gui_objects::Color4b> colormap;
  std::vector<gui_objects::Color4b> texture;  // row by row
  std::size_t textureWidth = 0;
  gui_objects::UTF16String fontName = u"DejaVu Sans";
  std::vector<Shape> shapes;
  std::vector<Label> labels;

 private:
  int width_ = 0;
  int height_ = 0;
};

}  // namespace sg
