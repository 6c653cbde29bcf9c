// Draws a small plot through the graphics module, without a display, and saves it as plot.png.

#include <QApplication>
#include <QTemporaryDir>
#include <cmath>
#include <iostream>
#include <numbers>

#include "platform/graphics/scenegraphics/canvas_widget.hpp"
#include "platform/graphics/scenegraphics/runtime_folder.hpp"
#include "platform/graphics/scenegraphics/scene.hpp"
#include "platform/runtime/module.hpp"

namespace {

using namespace gui_objects;
using enum font::TextHorzAlign;
using enum font::TextVertAlign;

constexpr double kPi = std::numbers::pi;
// The surface carries this number as its cookie, and main compares the hit test's answer with it.
constexpr long long kSurface = 1;

// The axes run from -3 to 3.
Point2f toPixels(float x, float y) { return {220 + 50 * x, 200 - 50 * y}; }

void addSurface(sg::Scene& scene) {
  // The sixteen colours run from (30, 40, 170) to (255, 235, 50). Red reaches the top of its byte
  // at the last entry, so one more step would wrap around.
  for (int i = 0; i < 16; ++i)
    scene.colormap.push_back(
        {std::uint8_t(30 + 15 * i), std::uint8_t(40 + 13 * i), std::uint8_t(170 - 8 * i)});

  sg::Shape surface{.topology = renderer::kQuads, .cookie = kSurface};
  // Steps of 0.5 are exact in binary, so both loops stop precisely at 3 and give 12 by 12 squares.
  // Each square adds its four corners in order around the edge.
  for (float y = -3; y < 3; y += 0.5f)
    for (float x = -3; x < 3; x += 0.5f)
      for (Point2f const corner : {Point2f{x, y}, {x + 0.5f, y}, {x + 0.5f, y + 0.5f}, {x, y + 0.5f}}) {
        surface.points.push_back(toPixels(corner.x, corner.y));
        // The product lies between -1 and 1, and this maps it to 0 to 1; at the origin it gives
        // 0.5. Each point needs its own coordinate, so the two vectors grow together.
        surface.colormapCoordinates.push_back((1 + std::sin(corner.x) * std::cos(corner.y)) / 2);
      }
  scene.shapes.push_back(surface);
}

void addAxes(sg::Scene& scene) {
  // Every two points make one line, which is why the corner (-3, -3) appears twice.
  sg::Shape axes{.topology = renderer::kLines,
                 .points = {toPixels(-3, 3), toPixels(-3, -3), toPixels(-3, -3), toPixels(3, -3)},
                 .size = 2};
  // Each tick adds two short lines, one per axis, reaching 0.1 units or 5 pixels outwards. The
  // labels sit a little farther out.
  for (int tick = -3; tick <= 3; ++tick) {
    UTF16String const text = QString::number(tick, 'f', 1).toStdU16String();
    axes.points.insert(axes.points.end(), {toPixels(tick, -3), toPixels(tick, -3.1f), toPixels(-3, tick),
                                           toPixels(-3.1f, tick)});
    scene.labels.push_back({{text}, toPixels(tick, -3.25f), {kPi / 6, kRight, kMiddle}});
    scene.labels.push_back({{text}, toPixels(-3.2f, tick), {0, kRight, kMiddle}});
  }
  // The scene receives a copy, so the ticks have to be in the shape by now.
  scene.shapes.push_back(axes);
  scene.labels.push_back({{u"sin x \u00B7 cos y"}, toPixels(0, 3.3f), {0, kCenter, kBaseline}, {}, 14});
  scene.labels.push_back({{u"distance x"}, toPixels(0, -3.8f), {0, kCenter, kTop}});
  scene.labels.push_back({{u"distance y"}, toPixels(-3.9f, 0), {kPi / 2, kCenter, kBottom}});
}

// The far edge is half as wide as the near one, so it has half the weight.
void addChessboard(sg::Scene& scene) {
  scene.textureWidth = 8;
  // Adding the row number i / 8 shifts the pattern by one square per row. Texel 0 is light and
  // texel 8, right below it, is dark; without the shift the columns would be solid stripes.
  for (int i = 0; i < 64; ++i)
    scene.texture.push_back((i + i / 8) % 2 ? Color4b{120, 60, 30} : Color4b{240, 215, 170});
  // Texture coordinates are already multiplied by the weights: the far right corner holds (0.5, 0)
  // with weight 0.5, which stands for (1, 0). The far edge is 90 pixels wide and the near one 180.
  scene.shapes.push_back({.topology = renderer::kQuads,
                          .points = {{445, 230}, {535, 230}, {580, 350}, {400, 350}},
                          .textureCoordinates = {{0, 0}, {0.5f, 0}, {1, 1}, {0, 1}},
                          .weights = {0.5, 0.5, 1, 1}});
  scene.labels.push_back({{u"a texture", u"in perspective"}, {490, 360}, {0, kCenter, kTop}});
}

}  // namespace

int main(int argc, char** argv) {
  // Without a display, Qt draws off the screen; a private runtime folder serves for as long as the program
  // runs.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Declared before the application and the module, the folder is removed only after both are
  // gone.
  QTemporaryDir const runtimeFolder;
  if (!sg::hasPrivateRuntimeFolder()) qputenv("XDG_RUNTIME_DIR", runtimeFolder.path().toLocal8Bit());
  QApplication const application(argc, argv);
  runtime::Module const module("libstudiodraw", "studiodraw");

  sg::Scene scene;
  addSurface(scene);
  addAxes(scene);
  addChessboard(scene);
  scene.shapes.push_back(
      {.points = {{490, 50}, {570, 190}, {410, 190}}, .colors = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}});

  sg::CanvasWidget canvas(scene);
  canvas.resize(600, 420);
  if (!canvas.grab().save("plot.png")) {
    std::cerr << "Cannot write plot.png\n";
    return 1;
  }
  // Pixel (200, 210) is x = -0.4, y = -0.2 on the axes, well inside the surface.
  std::cout << "Wrote plot.png. The item at (200, 210) is "
            << (canvas.server().doHitTest(200, 210) == kSurface ? "the surface" : "something else") << ".\n";
}
