/*
 * Draws primitives through the renderer onto an image of 64 by 64 pixels and compares pixels with
 * colours computed here. One table of figures is run through every colour mode: barycentric finds
 * the pixels well inside a piece, and expectedColor works out what they should show. The later
 * groups look at seams between pieces, the state that carries over from call to call, and input
 * that is missing, empty, huge or not finite. A test builds its own surfaces, so drawing state
 * does not leak from one test to another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/color_sources.hpp"
#include "tests/graphics/surface.hpp"
#include "tests/support/errors.hpp"

namespace {

using namespace gui_objects;
using namespace gui_objects::renderer;
using enum DataType;
using test::inkOf;
using test::Surface;
using Points = std::vector<Point2f>;

// A QRgb holds alpha in its highest byte, then red, green and blue; 0xFFFF0000 is opaque red.
constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFFFF0000, kBlue = 0xFF0000FF;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

QRgb rgb(Color4b color) { return qRgba(color.red, color.green, color.blue, color.alpha); }

// Up to 16 different opaque colours.
std::vector<Color4b> palette(int count) {
  // Red alone tells the colours apart: it falls by 15 from 250 and reaches 10 at i = 16, after
  // which it would wrap. Green and blue wrap earlier, by the conversion to 8 bits. Entry 1 is
  // {235, 97, 79}.
  std::vector<Color4b> colors;
  // A negative count would turn into a huge size, hence the max; the loop then adds nothing.
  colors.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i)
    colors.push_back({std::uint8_t(250 - 15 * i), std::uint8_t(i * 97), std::uint8_t(i * 59 + 20)});
  return colors;
}

// The largest difference in one channel, alpha included, so a tolerance of 1 lets every channel be
// off by 1.
int distance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

// A surface with a colormap of 7 entries and a texture of 4 by 3.
struct Colored : Surface {
  Colored() {
    draw.setColormap(colormap.get());
    draw.setTexture(texture.get());
  }

  // Has to be declared before the colormap and the texture, whose initialisers read it. The
  // texture takes all 12 colours in rows of 4, the colormap the first 7.
  std::vector<Color4b> const colors = palette(12);
  std::unique_ptr<Colormap> colormap{draw.createColormap(colors.data(), 7)};
  std::unique_ptr<Texture> texture{draw.createTexture(colors.data(), 4, 3)};
};

// ---- Every primitive in every mode, against closed forms

enum class Mode { kFlat, kRGBA, kColormap, kTexture };

// A point, segment or triangle that a drawing is expected to consist of.
struct Piece {
  // The index of the primitive the piece belongs to, which picks its flat colour. The two
  // triangles of a quad share one.
  std::size_t primitive;
  // Indices into the figure's points. Their number tells the kind of piece: 1 for a point, 2 for a
  // segment, 3 for a triangle.
  std::vector<int> vertices;
};

struct Figure {
  char const* name;
  Topology topology;
  bool mapped;  // it has the colormap and texture modes
  Points points;
  std::vector<Piece> pieces;
};

// Each figure has two primitives, the count that checkFigure paints. Quads are listed as two
// triangles split along the diagonal from their first to their third corner, since interpolated
// colours depend on the split. All figures leave the bottom left pixel empty.
std::vector<Figure> const kFigures = {
    {"points", kPoints, true, {{12, 12}, {40, 30}}, {{0, {0}}, {1, {1}}}},
    {"lines", kLines, true, {{8, 8}, {55, 20}, {50, 55}, {9, 40}}, {{0, {0, 1}}, {1, {2, 3}}}},
    {"line strip", kLineStrip, false, {{8, 8}, {55, 12}, {50, 56}}, {{0, {0, 1}}, {1, {1, 2}}}},
    {"triangles",
     kTriangles,
     true,
     {{2, 3}, {55, 2}, {4, 50}, {62, 8}, {60, 61}, {9, 60}},
     {{0, {0, 1, 2}}, {1, {3, 4, 5}}}},
    {"triangle strip",
     kTriangleStrip,
     true,
     {{2, 3}, {58, 2}, {4, 55}, {61, 60}},
     {{0, {0, 1, 2}}, {1, {1, 2, 3}}}},
    {"fan", kTriangleFan, false, {{2, 3}, {58, 2}, {61, 60}, {4, 55}}, {{0, {0, 1, 2}}, {1, {0, 2, 3}}}},
    {"quads",
     kQuads,
     true,
     {{2, 2}, {30, 3}, {29, 60}, {3, 58}, {33, 2}, {62, 4}, {60, 61}, {34, 59}},
     {{0, {0, 1, 2}}, {0, {0, 2, 3}}, {1, {4, 5, 6}}, {1, {4, 6, 7}}}},
    {"quad strip",
     kQuadStrip,
     false,
     {{2, 2}, {61, 3}, {60, 30}, {3, 31}, {2, 61}, {62, 60}},
     {{0, {0, 1, 2}}, {0, {0, 2, 3}}, {1, {2, 3, 4}}, {1, {2, 4, 5}}}}};

// One entry for each of up to 8 vertices. 1.3 and -0.2 lie outside the range from 0 to 1, so that
// clamping takes part.
float const kIndices[] = {0.03f, 0.97f, 0.41f, 1.3f, -0.2f, 0.66f, 0.2f, 0.8f};
// These are divided by the interpolated weight before the lookup, which is why many exceed 1. For
// vertex 1, 1.9 / 2.1 is 0.90 and 0.83 / 2.1 is 0.40: column 3 and row 1, colour 7.
Point2f const kTexels[] = {{0.03f, 0.11f}, {1.9f, 0.83f}, {0.2f, 2.7f}, {1.1f, 1.3f},
                           {-0.2f, 0.4f},  {0.9f, 0.13f}, {2.1f, 1.9f}, {0.1f, 0.95f}};
double const kWeights[] = {1, 2.1, 2.9, 1.3, 1.7, 1.1, 2.3, 0.9};

// The weights of the piece's vertices at (x, y); none unless that is well inside the piece.
std::vector<double> barycentric(Points const& points, Piece const& piece, double x, double y) {
  // The vector from (x, y) to the k-th vertex of the piece.
  auto const corner = [&](int k) {
    return QPointF(points[piece.vertices[k]].x - x, points[piece.vertices[k]].y - y);
  };
  // Twice the signed area of the triangle formed by (x, y) and the vertices j and k.
  auto const cross = [&](int j, int k) {
    return corner(j).x() * corner(k).y() - corner(j).y() * corner(k).x();
  };
  // A distance below 4 stays inside a point of size 9, which reaches 4.5 from its centre.
  if (piece.vertices.size() == 1)
    return corner(0).manhattanLength() < 4 ? std::vector{1.0} : std::vector<double>{};
  if (piece.vertices.size() == 2) {
    QPointF const along = corner(1) - corner(0);
    double const length = std::hypot(along.x(), along.y());
    // The projection of (x, y) onto the segment as a fraction of its length. From (0, 0) to (10,
    // 0) with x = 3, corner(0) is (-3, 0), so t = 30 / 100 = 0.3.
    double const t = -QPointF::dotProduct(corner(0), along) / (length * length);
    // Leaves out a fifth at either end and anything more than 2 from the axis; the line is 8 wide,
    // so its smooth edges lie 4 away.
    if (t < 0.2 || t > 0.8 || std::abs(cross(0, 1)) / length > 2) return {};
    return {1 - t, t};
  }
  // The signs of the partial areas cancel in the division, so inside the triangle the weights are
  // positive whichever way its vertices turn.
  double const area = cross(1, 2) + cross(2, 0) + cross(0, 1);
  std::vector const weights{cross(1, 2) / area, cross(2, 0) / area, cross(0, 1) / area};
  // The margin of 0.08 keeps pixels near an edge out of the comparison, where the neighbour or the
  // background may show.
  return std::ranges::min(weights) > 0.08 ? weights : std::vector<double>{};
}

QRgb expectedColor(Mode mode, Piece const& piece, std::vector<double> const& weights) {
  static std::vector<Color4b> const colors = palette(12);
  // Interpolates a per-vertex value at the pixel: the sum of weight times value over the vertices
  // of the piece.
  auto const mix = [&](auto valueAt) {
    double sum = 0;
    for (std::size_t k = 0; k < weights.size(); ++k) sum += weights[k] * valueAt(piece.vertices[k]);
    return sum;
  };
  // Turns a coordinate into a table index. With 7 entries, 0.41 gives floor(2.87) = 2, while 1.3
  // gives 9 and is clamped to 6, and -0.2 gives -2 and is clamped to 0.
  auto const pick = [](double value, int size) {
    return std::clamp(int(std::floor(value * size)), 0, size - 1);
  };
  switch (mode) {
    case Mode::kFlat: return rgb(colors[piece.primitive]);
    case Mode::kRGBA:
      // The conversion to int cuts off the fraction, so a rounded channel may differ by 1; the
      // tolerance in checkFigure allows for that.
      return qRgb(mix([](int v) { return colors[v].red; }), mix([](int v) { return colors[v].green; }),
                  mix([](int v) { return colors[v].blue; }));
    case Mode::kColormap: return rgb(colors[pick(mix([](int v) { return kIndices[v]; }), 7)]);
    default:
      // A lone point is looked up by its texture coordinates as they are, without the division by
      // its weight.
      double const w = weights.size() == 1 ? 1 : mix([](int v) { return kWeights[v]; });
      return rgb(colors[4 * pick(mix([](int v) { return kTexels[v].y; }) / w, 3) +
                        pick(mix([](int v) { return kTexels[v].x; }) / w, 4)]);
  }
}

void checkFigure(Figure const& figure, Mode mode) {
  SCOPED_TRACE(testing::Message() << figure.name << " in mode " << int(mode));
  Colored surface;
  // The margins in barycentric rely on this width and on the point size below; change them
  // together.
  surface.draw.setLineWidth(8);
  surface.draw.setPointSize(9);
  // Each mode comes with the data of those that it takes precedence over.
  surface.draw.paint(figure.topology, 2, figure.points.data(), kWeights,
                     {surface.colors.data(), mode == Mode::kRGBA ? kPerVertex : kPerPrimitive},
                     {kIndices, mode == Mode::kRGBA || mode == Mode::kColormap ? kPerVertex : kOverall},
                     {kTexels, mode == Mode::kFlat ? kOverall : kPerVertex});

  // Qt takes a gradient at the centre of a pixel, and from a table.
  bool const gradient = mode == Mode::kRGBA && figure.topology.corners == 2;
  double const shift = gradient ? 0.5 : 0;
  // The bool adds one more step for line gradients: 0 for flat and table colours, 1 for
  // interpolated ones, 2 for a gradient.
  int const tolerance = mode == Mode::kRGBA ? 1 + gradient : 0;
  for (Piece const& piece : figure.pieces) {
    int checked = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        auto const weights = barycentric(figure.points, piece, x + shift, y + shift);
        if (weights.empty()) continue;
        // Figures without colormap and texture modes are expected to fall back to the flat colour
        // of the primitive in those modes.
        bool const unmapped = !figure.mapped && mode != Mode::kRGBA;
        QRgb const expected = expectedColor(unmapped ? Mode::kFlat : mode, piece, weights);
        ASSERT_LE(distance(surface.image.pixel(x, y), expected), tolerance) << "at " << x << ", " << y;
        ++checked;
      }
    // Without this a piece whose pixels were all skipped would pass unchecked.
    EXPECT_GT(checked, 20);
  }
  // The pixel lies outside all the figures and must still be transparent.
  EXPECT_EQ(surface.image.pixel(0, 63), 0u);
}

TEST(Primitives, EachIsRightInEveryMode) {
  for (Figure const& figure : kFigures)
    for (Mode mode : {Mode::kFlat, Mode::kRGBA, Mode::kColormap, Mode::kTexture}) checkFigure(figure, mode);
}

// ---- Surfaces

// A 4-by-4 mesh whose inner vertices are pushed about, so that no edge falls on a pixel boundary.
QPointF meshVertex(int i, int j) {
  // The shift depends on i and j alone, so pieces that share a vertex get exactly the same point
  // and leave no gap. Vertices on the rim stay in place, which keeps the outline rectangular.
  // Vertex (2, 1) is at (31.7, 19.4 - 0.6 = 18.8).
  double const xs[] = {4.3, 18.1, 31.7, 45.2, 59.6}, ys[] = {5.7, 19.4, 32.2, 44.9, 58.2};
  bool const inner = i > 0 && i < 4 && j > 0 && j < 4;
  return {xs[i] + (inner ? 0.7 * ((i * 7 + j * 3) % 5 - 2) : 0),
          ys[j] + (inner ? 0.6 * ((i + j * 4) % 3 - 1) : 0)};
}

Point2f toPoint(QPointF const& point) { return {float(point.x()), float(point.y())}; }

// All the sources hold the same grey, so every mode has to fill the mesh evenly, and a gap would
// let the white background through. The arrays have 64 entries because 16 quads have 64 corners.
TEST(Surfaces, ShowNoSeamsBetweenTheirPieces) {
  constexpr Color4b kGrey{128, 128, 128};
  std::vector<Color4b> const greys(64, kGrey);
  std::vector<float> const indices(64, 0.5f);
  std::vector<Point2f> const texels(64, {0.5f, 0.5f});
  std::vector<double> const weights(64, 1);
  Points quads;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      for (auto const& [di, dj] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
        quads.push_back(toPoint(meshVertex(i + di, j + dj)));

  for (Mode mode : {Mode::kFlat, Mode::kRGBA, Mode::kColormap, Mode::kTexture})
    for (Topology const& topology : {kQuads, kTriangleStrip}) {
      SCOPED_TRACE(testing::Message() << "mode " << int(mode) << ", corners " << topology.corners);
      Surface surface;
      surface.draw.clearBackground(64, 64, 1, 1, 1, 1);
      std::unique_ptr<Colormap> const colormap(surface.draw.createColormap(&kGrey, 1));
      std::unique_ptr<Texture> const texture(surface.draw.createTexture(&kGrey, 1, 1));
      surface.draw.setColormap(colormap.get());
      surface.draw.setTexture(texture.get());
      // In flat mode all three sources are kNone, so the current colour is what gets drawn.
      surface.draw.setColor(kGrey);
      auto const paint = [&](std::size_t count, Point2f const* points) {
        surface.draw.paint(topology, count, points, weights.data(),
                           {greys.data(), mode == Mode::kRGBA ? kPerVertex : kNone},
                           {indices.data(), mode == Mode::kColormap ? kPerVertex : kNone},
                           {texels.data(), mode == Mode::kTexture ? kPerVertex : kNone});
      };
      if (topology.corners == 4) {
        paint(16, quads.data());
      } else {
        for (int j = 0; j < 4; ++j) {  // one strip for each row
          Points strip;
          for (int i = 0; i <= 4; ++i)
            for (int dj : {0, 1}) strip.push_back(toPoint(meshVertex(i, j + dj)));
          // A row of 10 vertices makes 8 triangles, two for each of its 4 cells.
          paint(8, strip.data());
        }
      }
      // The mesh spans 4.3 to 59.6 across and 5.7 to 58.2 down, so these pixels lie wholly inside
      // it and must match exactly.
      for (int y = 6; y <= 57; ++y)
        for (int x = 5; x <= 58; ++x)
          ASSERT_EQ(surface.image.pixel(x, y), rgb(kGrey)) << "at " << x << ", " << y;
      EXPECT_EQ(surface.image.pixel(2, 2), kWhite);
    }
}

TEST(Surfaces, AreFilledWithHardEdgesWhileLinesAndPointsStaySmooth) {
  // Counts pixels with an alpha strictly between 0 and 255, the mark of a smoothed edge; the
  // remainder by 255 is 0 for both ends.
  auto const partlyCovered = [](QImage const& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) % 255 != 0;
    return count;
  };
  Points const triangle = {{3.3f, 2.7f}, {60.2f, 9.9f}, {11.6f, 58.4f}};
  Surface polygon, line, point;
  polygon.draw.paint(kTriangles, 1, triangle.data(), nullptr, {}, {}, {});
  EXPECT_EQ(partlyCovered(polygon.image), 0);
  // A triangle is drawn first and wiped away, to show that filling one does not leave smoothing
  // off for the lines and points that follow.
  for (Surface* surface : {&line, &point}) {
    surface->draw.paint(kTriangles, 1, triangle.data(), nullptr, {}, {}, {});
    surface->image.fill(0);
  }
  line.draw.setLineWidth(2);
  line.draw.paint(kLines, 1, triangle.data(), nullptr, {}, {}, {});
  point.draw.setPointSize(3);
  point.draw.paint(kPoints, 1, &triangle[2], nullptr, {}, {}, {});
  EXPECT_GT(partlyCovered(line.image), 20);
  EXPECT_GT(partlyCovered(point.image), 4);
}

// ---- Flat colours and state

Points const kSquare = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};

TEST(FlatColor, ComesFromTheDataOrTheCurrentColourOrIsBlack) {
  auto const colors = palette(4);
  Color4b const current{1, 2, 3}, black{0, 0, 0};
  auto const lookUp = [&](DataType rgba, DataType indices, DataType texels) {
    // The last two arguments are the primitive 1 and the vertex 3, so the index of the colour
    // returned shows which of them was used.
    return glee::lookupColor({{colors.data(), rgba}, {kIndices, indices}, {kTexels, texels}, {}}, current, 1,
                             3);
  };
  EXPECT_EQ(lookUp(kOverall, kOverall, kNone), colors[0]);
  EXPECT_EQ(lookUp(kPerPrimitive, kNone, kNone), colors[1]);
  EXPECT_EQ(lookUp(kPerVertex, kNone, kNone), colors[3]);
  EXPECT_EQ(lookUp(kNone, kNone, kNone), current);
  EXPECT_EQ(lookUp(kNone, kPerPrimitive, kNone), black);
  EXPECT_EQ(lookUp(kNone, kNone, kPerVertex), black);
  // A value outside the enumeration gives black too, and not the current colour.
  EXPECT_EQ(lookUp(DataType(9), kNone, kNone), black);

  glee::ColorData data{{}, {kIndices, kOverall}, {}, {true}};
  // With a secondary colour present, 0x7FFFFFFF is the largest index accepted, for the primitive
  // and for the vertex. One more raises the error in either place; once the secondary colour is
  // absent, the same index passes.
  EXPECT_EQ(glee::lookupColor(data, current, 0x7FFFFFFF, 0x7FFFFFFF), black);
  EXPECT_ERROR_ID(glee::lookupColor(data, current, 0, 0x80000000), "Vexor:indexTooLarge");
  EXPECT_ERROR_ID(glee::lookupColor(data, current, 0x80000000, 0), "Vexor:indexTooLarge");
  data.secondary.present = false;
  EXPECT_EQ(glee::lookupColor(data, current, 0x80000000, 0), black);
}

TEST(State, StartsWithBlackSinglePixelsAndNeverClipsOrOutlines) {
  Surface surface;
  // The scissor rectangle and the green pen must have no effect: the point at (10, 20) lies
  // outside the rectangle, yet it appears, black and one pixel in size.
  Rectangle2i const scissor{0, 0, 2, 2};
  surface.draw.setScissorRectangle(&scissor);
  surface.painter.setPen(QPen(Qt::green, 5));
  Points const points = {{10.5f, 20.5f}, {30.5f, 20.5f}};
  surface.draw.paint(kPoints, 1, points.data(), nullptr, {}, {}, {});
  EXPECT_EQ(inkOf(surface.image), QRect(10, 20, 1, 1));
  EXPECT_EQ(surface.image.pixel(10, 20), kBlack);

  surface.draw.setColor({255, 0, 0});
  surface.draw.paint(kLines, 1, points.data(), nullptr, {}, {}, {});
  // From 10.5 to 30.5 the line touches the pixels 10 to 30, which are 21.
  EXPECT_EQ(inkOf(surface.image), QRect(10, 20, 21, 1));
  EXPECT_EQ(surface.image.pixel(20, 20), kRed);
}

TEST(State, StipplePatternsSelectDashStyles) {
  // Several patterns share a style, and one that matches no dash style, such as 0x1234, gives a
  // solid line.
  std::pair<unsigned short, Qt::PenStyle> const cases[] = {
      {0x18FF, Qt::DashDotLine}, {0x6F6F, Qt::DashDotLine}, {0x8888, Qt::DashLine},  {0xF0F0, Qt::DashLine},
      {0xFFC0, Qt::DashLine},    {0xAAAA, Qt::DotLine},     {0x1234, Qt::SolidLine}, {0xFFFF, Qt::SolidLine}};
  Points const ends = {{4, 10}, {60, 10}};
  for (auto const& [pattern, style] : cases) {
    Surface ours, pen;
    ours.draw.setLineWidth(4);
    ours.draw.setLineStipple(pattern, 3);
    ours.draw.paint(kLines, 1, ends.data(), nullptr, {}, {}, {});
    pen.painter.setPen(QPen(Qt::black, 4, style));
    pen.painter.drawLine(4, 10, 60, 10);
    // The comparison stops short of the line's end at 60. Splitting alpha at 127 tells dash from
    // gap without asking for equal smoothing.
    for (int x = 0; x < 58; ++x)
      ASSERT_EQ(qAlpha(ours.image.pixel(x, 10)) > 127, qAlpha(pen.image.pixel(x, 10)) > 127)
          << pattern << ' ' << x;
  }
}

TEST(State, NullOrForeignColormapsAndTexturesKeepTheOldOnes) {
  Colored surface;
  // Made directly and not by this surface's renderer, which is what makes it foreign.
  Colormap const foreignColormap;
  Texture const foreignTexture;
  for (auto const* colormap : {&foreignColormap, static_cast<Colormap const*>(nullptr)})
    surface.draw.setColormap(colormap);
  for (auto const* texture : {&foreignTexture, static_cast<Texture const*>(nullptr)})
    surface.draw.setTexture(texture);
  Point2f const point{0.5f, 0.5f};
  surface.draw.paint(kPoints, 1, &point, nullptr, {}, {kIndices, kPerVertex}, {});
  // Index 0.03 * 7 falls in entry 0. Texture point (0.5, 0.5) falls in column 2 of row 1, which is
  // 4 + 2 = 6. Either colour shows that the first colormap or texture is still in use.
  EXPECT_EQ(surface.image.pixel(0, 0), rgb(surface.colors[0]));
  surface.draw.paint(kPoints, 1, &point, nullptr, {}, {}, {&point, kPerVertex});
  EXPECT_EQ(surface.image.pixel(0, 0), rgb(surface.colors[6]));
}

TEST(Background, IsClampedAndTruncated) {
  Surface surface;
  surface.draw.clearBackground(10, 20, 1.5f, -0.1f, 0.5f, 1);
  EXPECT_EQ(inkOf(surface.image), QRect(0, 0, 10, 20));
  // 1.5 and -0.1 are clamped to 255 and 0, and 0.5 * 255 = 127.5 is cut to 127, not rounded.
  EXPECT_EQ(surface.image.pixel(9, 19), qRgb(255, 0, 127));
  // -1ul is the largest unsigned long, so the area has to be limited to the image. NaN counts as 0
  // and infinity as 1, which makes blue.
  surface.draw.clearBackground(-1ul, -1ul, kNaN, 0, kInfinity, 1);
  EXPECT_EQ(surface.image.pixel(63, 63), kBlue);
}

// ---- Awkward input

TEST(Brushes, InterpolateAlpha) {
  Surface surface;
  Color4b const colors[] = {{255, 0, 0, 0}, {255, 0, 0, 255}, {255, 0, 0, 255}, {255, 0, 0, 0}};
  surface.draw.paint(kQuads, 1, kSquare.data(), nullptr, {colors, kPerVertex}, {}, {});
  // Alpha rises from 0 at the left to 255 at the right, so a quarter of the way gives about 63 and
  // three quarters about 191. The two pixels lie in different triangles of the quad.
  EXPECT_NEAR(qAlpha(surface.image.pixel(16, 40)), 63, 1);
  EXPECT_NEAR(qAlpha(surface.image.pixel(48, 10)), 191, 1);
}

TEST(Brushes, MissingOrEmptySourcesDrawWhite) {
  for (bool empty : {false, true})
    for (Topology const& topology : {kPoints, kLines, kTriangles, kQuads})
      for (bool textured : {false, true}) {
        Surface surface;
        std::unique_ptr<Colormap> const colormap(surface.draw.createColormap(nullptr, 0));
        std::unique_ptr<Texture> const texture(surface.draw.createTexture(nullptr, 0, 5));
        // A null keeps what was set before, and nothing was, so this covers the missing source as
        // well as the empty one.
        surface.draw.setColormap(empty ? colormap.get() : nullptr);
        surface.draw.setTexture(empty ? texture.get() : nullptr);
        surface.draw.setPointSize(20);
        surface.draw.setLineWidth(20);
        surface.draw.paint(topology, 1, kSquare.data(), kWeights, {},
                           {kIndices, textured ? kNone : kPerVertex}, {kTexels, kPerVertex});
        // Close enough to the corner at the origin to lie inside the wide point, the wide line,
        // the triangle and the quad alike.
        EXPECT_EQ(surface.image.pixel(6, 2), kWhite);
      }
}

TEST(Brushes, ClampWildCoordinatesBeforeConverting) {
  struct Case {
    float coordinate;
    double weight;
    int entry, texel;
  };
  // A float such as 1e30 does not fit in an int, so clamping has to come before the conversion.
  // With weight 0, 0.5 / 0 is infinite and takes the last texel, while 0 / 0 is NaN and takes the
  // first. The index is not divided: 0.5 * 7 gives entry 3.
  for (Case const& c : {Case{1, 1, 6, 11}, Case{-0.2f, 1, 0, 0}, Case{1e30f, 1, 6, 11}, Case{-1e30f, 1, 0, 0},
                        Case{kNaN, 1, 0, 0}, Case{0.5f, 0, 3, 11}, Case{0, 0, 0, 0}}) {
    Colored surface;
    std::vector const indices(3, c.coordinate);
    std::vector const weights(3, c.weight);
    Points const texels(3, {c.coordinate, c.coordinate});
    surface.draw.paint(kTriangles, 1, kSquare.data(), nullptr, {}, {indices.data(), kPerVertex}, {});
    EXPECT_EQ(surface.image.pixel(40, 10), rgb(surface.colors[c.entry])) << c.coordinate;
    // Painted over the first triangle, so the same pixel now shows the texture's answer.
    surface.draw.paint(kTriangles, 1, kSquare.data(), weights.data(), {}, {}, {texels.data(), kPerVertex});
    EXPECT_EQ(surface.image.pixel(40, 10), rgb(surface.colors[c.texel])) << c.coordinate;
  }
}

TEST(Brushes, CoverOnlyTheDeviceHoweverLargeThePrimitive) {
  for (float reach : {1e6f, 1e10f}) {
    Colored surface;
    // The brush is laid out in device pixels, so it has to follow the painter's transform to cover
    // the part that is visible.
    surface.painter.translate(100, 0);
    Points const huge = {{-reach, -reach}, {reach, -reach}, {0, reach}};
    float const indices[] = {0, 0, 1};
    surface.draw.paint(kTriangles, 1, huge.data(), nullptr, {}, {indices, kPerVertex}, {});
    // The index grows from 0 at -reach to 1 at reach, and near y = 0 it is 0.5, which is entry 3
    // of 7.
    EXPECT_EQ(surface.image.pixel(30, 30), rgb(surface.colors[3]));
    // The device is 64 pixels wide; 66 leaves one more on either side.
    EXPECT_LE(surface.painter.brush().texture().width(), 66);
  }
}

TEST(Brushes, OfASmallPrimitiveAreSmallAndFreshAfterLargeOnes) {
  Surface surface;
  std::vector<Color4b> const red(3, {255, 0, 0}), blue(3, {0, 0, 255});
  // One triangle is wide and the other tall, so whatever the brushes keep between calls has grown
  // in both directions before the small one comes.
  for (Points const& corners : {Points{{0, 0}, {60, 0}, {0, 4}}, Points{{0, 0}, {4, 0}, {0, 60}}})
    surface.draw.paint(kTriangles, 1, corners.data(), nullptr, {red.data(), kPerVertex}, {}, {});
  Points const small = {{20.5f, 20}, {30, 20}, {20.5f, 27.5f}};
  surface.draw.paint(kTriangles, 1, small.data(), nullptr, {blue.data(), kPerVertex}, {}, {});
  // The triangle covers the columns 20 to 29 and the rows 20 to 27; one more pixel on each side
  // makes 12 by 10. The blue pixel below shows that no red is left over.
  EXPECT_EQ(surface.painter.brush().texture().size(), QSize(12, 10));
  EXPECT_EQ(surface.image.pixel(22, 22), kBlue);
}

TEST(Brushes, ReachTheCornersOfASlantedLine) {
  Colored surface;
  Points const ends = {{20, 20}, {44, 44}};
  float const indices[] = {0, 1};
  surface.draw.setLineWidth(24);
  surface.draw.paint(kLines, 1, ends.data(), nullptr, {}, {indices, kPerVertex}, {});
  // The line reaches 12 past its end and 12 to either side, so a corner lies near (3, 20). A brush
  // that just added 12 to the box around the ends would begin at x = 8 and miss this pixel.
  EXPECT_EQ(surface.image.pixel(6, 20), rgb(surface.colors[0]));
}

// A triangle with interpolated colours leaves a brush placed at its own position. The line drawn
// next must look the same as on a surface that never had one.
TEST(Brushes, DoNotShiftALaterGradient) {
  auto const colors = palette(3);
  Points const triangle = {{30, 30}, {60, 30}, {60, 60}};
  Surface fresh, used;
  used.draw.paint(kTriangles, 1, triangle.data(), nullptr, {colors.data(), kPerVertex}, {}, {});
  for (Surface* surface : {&fresh, &used}) {
    surface->draw.setLineWidth(8);
    surface->draw.paint(kLines, 1, kSquare.data(), nullptr, {colors.data(), kPerVertex}, {}, {});
  }
  EXPECT_EQ(used.image.pixel(32, 1), fresh.image.pixel(32, 1));
}

TEST(Primitives, ThatAreFarOffOrNotFiniteDrawNothing) {
  for (Figure const& figure : kFigures)
    for (float wild : {kNaN, kInfinity, 3e38f, -1e9f})
      for (DataType type : {kNone, kPerVertex}) {
        Colored surface;
        Points points = figure.points;
        // One bad coordinate must be enough to drop the primitive. The count painted below is 1,
        // and point 0 belongs to the first primitive of every figure.
        points[0].x = wild;
        if (std::isfinite(wild))
          for (Point2f& point : points) point.x = wild * (1 - point.x / 256);
        surface.draw.setLineStipple(0xAAAA, 1);
        surface.draw.paint(figure.topology, 1, points.data(), nullptr, {}, {kIndices, type}, {});
        EXPECT_EQ(surface.image, test::transparentImage(64)) << figure.name << ' ' << wild;
      }
}

}  // namespace
