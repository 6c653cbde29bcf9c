// Triangles in each colouring mode, beside a bare QPainter that fills the same ones with solid colours and,
// as the back end does, without antialiasing.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <random>

#include "graphics/draw2d.hpp"
#include "tests/support/benchmark.hpp"

namespace {

using namespace gui_objects;
using enum renderer::DataType;

// Paints the same 20,000 random triangles with a bare QPainter and with QtDraw2D, and reports each
// colouring mode against the one bare time. The bare run fills its own image, which the flat mode
// must reproduce exactly. All modes then paint over one another on a single image, so only the
// first can be compared.
constexpr int kSide = 2000;
constexpr int kCount = 20'000;
constexpr int kRuns = 5;

// Each fits a square of 24 pixels.
struct Triangles {
  // The fixed seed repeats the same triangles. Corners stay below 2000 - 24 = 1976, so every point
  // lies on the canvas. Each attribute has one entry per vertex, 60,000 in all; flat colouring
  // uses just the first 20,000 colours.
  Triangles() {
    std::mt19937 random(1);
    std::uniform_real_distribution<float> unit;
    for (int i = 0; i < kCount; ++i) {
      Point2f const corner{unit(random) * (kSide - 24), unit(random) * (kSide - 24)};
      for (int k = 0; k < 3; ++k) {
        points.push_back({corner.x + 24 * unit(random), corner.y + 24 * unit(random)});
        colors.push_back({std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random())});
        indices.push_back(unit(random));
        texels.push_back({unit(random), unit(random)});
      }
    }
  }

  std::vector<Point2f> points, texels;
  std::vector<Color4b> colors;
  std::vector<float> indices;
};

// A new QImage has undefined pixels, and the comparison covers those that no triangle touches.
QImage blank() {
  QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

double timeBarePainter(Triangles const& triangles, QImage& image) {
  QPainter painter(&image);
  // The default pen would add outlines to the fills.
  painter.setPen(Qt::NoPen);
  return bench::bestOf(kRuns, [&] {
    for (int i = 0; i < kCount; ++i) {
      // Triangle 2 has points 6 to 8 but colour 2, as one colour per primitive implies.
      Point2f const* const p = &triangles.points[3 * i];
      QPointF const corners[] = {{p[0].x, p[0].y}, {p[1].x, p[1].y}, {p[2].x, p[2].y}};
      Color4b const color = triangles.colors[i];
      painter.setBrush(QColor(color.red, color.green, color.blue));
      painter.drawPolygon(corners, 3);
    }
  });
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform when the application is constructed, so this has to come first;
  // offscreen needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication const application(argc, argv);
  Triangles const triangles;
  QImage expected = blank(), image = blank();
  double const bareMs = timeBarePainter(triangles, expected);

  QPainter painter(&image);
  glee::QtDraw2D draw(&painter);
  std::unique_ptr<renderer::Colormap> const colormap(draw.createColormap(triangles.colors.data(), 256));
  std::unique_ptr<renderer::Texture> const texture(draw.createTexture(triangles.colors.data(), 64, 64));
  draw.setColormap(colormap.get());
  draw.setTexture(texture.get());

  // The pointers are the same in each mode; the data types alone select the source of colour.
  auto const time = [&](renderer::DataType rgba, renderer::DataType indices, renderer::DataType texels) {
    return bench::bestOf(kRuns, [&] {
      draw.paintTriangles(kCount, triangles.points.data(), nullptr, {triangles.colors.data(), rgba},
                          {triangles.indices.data(), indices}, {triangles.texels.data(), texels}, {});
    });
  };
  auto const report = [&](std::string const& mode, double ms, double target = 0) {
    bench::report("graphics", {"20,000 triangles, " + mode + ", 1 thread", "QPainter, flat, 1 thread", ms,
                               bareMs, target});
  };
  report("flat", time(kPerPrimitive, kNone, kNone), 0.7);
  // This must come before the next mode paints over the image.
  bench::require(image == expected, "flat triangles are those of QPainter");
  report("RGBA", time(kPerVertex, kNone, kNone));
  report("colormap", time(kNone, kPerVertex, kNone));
  report("texture", time(kNone, kNone, kPerVertex));

  // This one covers half the canvas, 2,000,000 pixels against at most 288 for the others. Timing
  // RGBA again shows whether it slows what follows.
  Point2f const huge[] = {{0, 0}, {kSide, 0}, {0, kSide}};
  draw.paintTriangles(1, huge, nullptr, {triangles.colors.data(), kPerVertex}, {}, {}, {});
  report("RGBA after a huge one", time(kPerVertex, kNone, kNone));
}
