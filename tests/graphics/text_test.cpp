/*
 * Checks text drawn with Qt: fonts, metrics, layout, and pixels on a painter or in an image proxy.
 * One path asks a handler and its back end for sizes; the other draws the same strings through
 * QtDraw2D, and the tests hold the ink against the computed bounds. Pixel y runs downwards and the
 * handler's logical y upwards, so signs change between them. DejaVu Sans must be installed, and
 * its file must be at the path the FreeType test opens.
 */
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <numbers>
#include <set>

#include "graphics/text_back_end.hpp"
#include "platform/graphics/guicore/text_handler.hpp"
#include "tests/graphics/surface.hpp"

namespace {

using namespace gui_objects;
using namespace gui_objects::font;
using glee::QtFont;
using test::inkOf;
using test::Surface;
using Strings = std::vector<UTF16String>;

constexpr double kPi = std::numbers::pi;
constexpr Color4b kInk{200, 100, 50};

// 18 points are 24 pixels.
QtFont sans(float size = 18) {
  return {u"DejaVu Sans", FontWeightType::kNormal, FontAngleType::kNormal, size};
}

// Members are built in the order declared: the handler from the font, then the back end from the
// handler's address.
struct Text {
  explicit Text(Strings const& lines = {}, StringProperties const& placement = {}, float scale = 1)
      : handler(font, placement, ImageType::kAntialiased, true, scale, kInk, lines) {}

  QtFont font = sans();
  TextHandler handler;
  glee::QtTextHandlerBackEnd backEnd{&handler};  // without a font of its own
};

// The text about the centre of a 300-pixel square.
QImage drawn(Strings lines, StringProperties const& placement = {}, float scale = 1, bool smoothing = true) {
  Surface surface(300);
  QtFont const font = sans();
  Point2f const centre{150, 150};
  surface.draw.setTextSmoothing(smoothing);
  surface.draw.drawStrings(lines, &centre, &font, Interpreter::kPlain, kInk, placement.rotation,
                           placement.horizontal, placement.vertical, scale);
  // Holds for all callers: drawing, even rotated or scaled, must leave the painter's transform as
  // it was.
  EXPECT_TRUE(surface.painter.worldTransform().isIdentity());
  return surface.image.copy();
}

// Moves the origin to the text position. QRect's right and bottom are the last pixels inside, so 1
// is added for an exclusive edge: ink on columns 150 to 159 gives 0 and 10.
Rectangle2i inkAboutCentre(QImage const& image, int threshold = 0) {
  QRect const ink = inkOf(image, threshold).translated(-150, -150);
  return {ink.left(), ink.top(), ink.right() + 1, ink.bottom() + 1};
}

TEST(Fonts, TakeWeightAngleAndFractionalSize) {
  auto* const factory = glee::QtFontFactory::getInstance();
  EXPECT_EQ(factory, glee::QtFontFactory::getInstance());
  EXPECT_EQ(factory->create(nullptr, {}, {}, 10), nullptr);
  // One code is cast to both enums; 7 falls back to weight 50 and upright.
  for (auto const& [code, weight, italic] :
       {std::tuple{0, 25, false}, {1, 50, true}, {2, 63, true}, {3, 75, false}, {7, 50, false}}) {
    std::unique_ptr<QtFont> font(
        factory->create(u"DejaVu Sans", FontWeightType(code), FontAngleType(code), 9.5f));
    // clone() is evaluated before reset() deletes the original, so the checks below see the copy.
    font.reset(font->clone());
    EXPECT_EQ(font->getQFont().family().toStdU16String(), font->name());
    EXPECT_EQ(font->getQFont().weight(), weight);
    EXPECT_EQ(font->getQFont().italic(), italic);
    EXPECT_EQ(font->getQFont().pointSizeF(), 9.5);
  }
}

TEST(Metrics, AgreeWithFreeType) {
  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  // Releases the library even when an assertion returns early, and the face along with it.
  std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> const owner(library, FT_Done_FreeType);
  FT_Face face;
  ASSERT_EQ(FT_New_Face(library, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face), 0);
  ASSERT_EQ(FT_Load_Char(face, 'X', FT_LOAD_NO_SCALE), 0);
  FT_Glyph_Metrics const& x = face->glyph->metrics;

  Text text;
  auto& backEnd = text.backEnd;
  for (double const pixels : {24, 48}) {
    double const unit = pixels / face->units_per_EM;
    EXPECT_NEAR(backEnd.doGetAscent(), face->ascender * unit, 1);
    // FreeType gives the descender as negative below the baseline, hence the sign.
    EXPECT_NEAR(backEnd.doGetDescent(), -face->descender * unit, 1);
    EXPECT_NEAR(backEnd.doGetHeight(), (face->ascender - face->descender) * unit, 2);
    EXPECT_NEAR(backEnd.doGetLineSpacing(), face->height * unit, 1);
    EXPECT_NEAR(backEnd.doGetCapHeight(), x.height * unit, 1);
    Rectangle2d const bounds = backEnd.doGetStringLogicalBounds(u"XXX");
    // Two advances and the ink of the last X: the space after the last letter is not counted.
    EXPECT_NEAR(bounds.width(), (2 * x.horiAdvance + x.width) * unit, 3);
    EXPECT_NEAR(bounds.ymin, -face->ascender * unit, 1);
    // Gives the back end a font of its own for the second pass, 36 points being 48 pixels. The
    // first pass used the handler's, which must stay at 18.
    backEnd.doCreateFont(u"DejaVu Sans", FontWeightType::kNormal, FontAngleType::kNormal, 36);
  }
  EXPECT_EQ(text.font.getQFont().pointSizeF(), 18);
}

TEST(Metrics, LogicalBoundsAreScaledAndMirrored) {
  Text doubled({u"Hello", u"world"}, {}, 2);
  // With scale 2 the offset is added and the sum halved: x becomes (2 + 4) / 2 = 3 and (22 + 4) /
  // 2 = 13. For y the results -2 and 5 are negated and change places, giving -5 and 2.
  EXPECT_EQ(doubled.backEnd.doAdjustLogicalBounds({2, -10, 22, 4}, {4, 6}), (Rectangle2d{3, -5, 13, 2}));
  EXPECT_EQ(doubled.backEnd.doGetStringLogicalBounds(nullptr), Rectangle2d{});
  EXPECT_EQ(doubled.backEnd.doGetStringPixelBounds(nullptr, 1, 2), Rectangle2i{});

  Text plain({u"Hello", u"world"});
  // Logical bounds do not grow with the scale, whereas the drawn ink does.
  EXPECT_NEAR(doubled.handler.logicalBounds().width(), plain.handler.logicalBounds().width(), 2);
  EXPECT_NEAR(doubled.handler.logicalBounds().ymax, -plain.handler.pixelBounds().ymin, 2);
  EXPECT_NEAR(inkOf(drawn({u"Hello"}, {}, 2)).width(), 2 * inkOf(drawn({u"Hello"})).width(), 4);
}

TEST(Layout, InkLiesInsideThePixelBounds) {
  Strings const lines = {u"Wavy jig", u"", u"\u00C5ngstr\u00F6m"};
  for (double degrees : {0, 30, 90}) {
    SCOPED_TRACE(degrees);
    StringProperties const placement{degrees * kPi / 180, TextHorzAlign::kCenter, TextVertAlign::kMiddle};
    Rectangle2i const bounds = Text(lines, placement).handler.pixelBounds();
    Rectangle2i const ink = inkAboutCentre(drawn(lines, placement));
    for (int margin :
         {ink.xmin - bounds.xmin, ink.ymin - bounds.ymin, bounds.xmax - ink.xmax, bounds.ymax - ink.ymax}) {
      EXPECT_GE(margin, 0);
      // Keeps bounds that are merely large from passing.
      EXPECT_LE(margin, 20);
    }
  }
  // Counter-clockwise: it reads upwards, to the left of its baseline.
  Rectangle2i const turned = inkAboutCentre(drawn({u"HHHH"}, {kPi / 2}), 127);
  EXPECT_LT(turned.ymin, -60);
  EXPECT_NEAR(turned.xmax, 0, 1);
}

TEST(Layout, AlignsOnBothAxes) {
  using enum TextHorzAlign;
  using enum TextVertAlign;
  // Lines of unequal length make the horizontal alignment visible. Threshold 127 leaves out faint
  // smoothed edges, so the tolerances can be small.
  auto const ink = [](TextHorzAlign horizontal, TextVertAlign vertical) {
    return inkAboutCentre(drawn({u"XX", u"XXXX"}, {0, horizontal, vertical}), 127);
  };
  Text text;
  float const capHeight = text.backEnd.doGetCapHeight();
  EXPECT_NEAR(ink(kLeft, kCap).height(), text.backEnd.doGetLineSpacing() + capHeight, 1);
  EXPECT_NEAR(ink(kLeft, kTop).xmin, 0, 2);
  EXPECT_NEAR(ink(kRight, kTop).xmax, 0, 2);
  // At kTop the position is the top of the ascent, so the ink starts lower by ascent minus cap
  // height.
  EXPECT_NEAR(ink(kLeft, kTop).ymin, text.backEnd.doGetAscent() - capHeight, 1);
  EXPECT_NEAR(ink(kLeft, kCap).ymin, 0, 1);
  EXPECT_NEAR(ink(kLeft, kBaseline).ymax, 0, 1);
  EXPECT_NEAR(ink(kLeft, kBottom).ymax, -text.backEnd.doGetDescent(), 1);
  Rectangle2i const centred = ink(kCenter, kMiddle);
  EXPECT_NEAR(centred.xmin, -centred.xmax, 2);
  EXPECT_NEAR(centred.ymin, -centred.ymax, 2);
}

TEST(Drawing, FollowsTheSmoothingMarkAndIgnoresANullFont) {
  for (bool smoothing : {true, false}) {
    QImage const image = drawn({u"Sog"}, {}, 1, smoothing);
    // Reads the image as one run of 32-bit pixels, which works because ARGB32 rows have no
    // padding. Unsmoothed text gives two values, blank and ink; blended edges add more.
    std::set<QRgb> const colors(reinterpret_cast<QRgb const*>(image.bits()),
                                reinterpret_cast<QRgb const*>(image.bits() + image.sizeInBytes()));
    EXPECT_TRUE(colors.contains(qRgb(200, 100, 50)));
    EXPECT_EQ(colors.size() > 2, smoothing);
  }
  Surface surface;
  Strings lines = {u"X"};
  Point2f const position{10, 40};
  surface.draw.drawStrings(lines, &position, nullptr, Interpreter::kPlain, kInk, 0, {}, {}, 1);
  EXPECT_TRUE(inkOf(surface.image).isEmpty());
}

TEST(Drawing, KeepsOneTransformAndNeedsAPainter) {
  Surface surface;
  Text text;
  auto& backEnd = text.backEnd;
  // One transform is saved, not a stack. The second save replaces the first with (5, 30), the
  // restore returns to that and uses it up, and after the move by (1, 1) the last restore finds
  // nothing, so (6, 31) remains. A stack would end at the identity.
  auto const exercise = [&] {
    backEnd.doRestoreTransform();
    backEnd.doSaveTransform();
    backEnd.doApplyTransform(0, 5, 30);
    backEnd.doSaveTransform();
    backEnd.doApplyTransform(kPi / 2, 9, 9);
    backEnd.doRestoreTransform();
    backEnd.doSetColor({0, 0, 255});
    backEnd.doDrawString(nullptr, 0, 0);
    backEnd.doDrawFilledRectangle({0, 0, 60, 60});
    backEnd.doDrawString(u"\u2588", 0, 0);
    backEnd.doApplyTransform(0, 1, 1);
    backEnd.doRestoreTransform();
  };
  exercise();
  backEnd.setQPainter(&surface.painter);
  exercise();
  EXPECT_EQ(surface.painter.worldTransform(), QTransform::fromTranslate(6, 31));
  EXPECT_EQ(surface.image.pixel(12, 22), qRgb(0, 0, 255));
  EXPECT_EQ(surface.image.pixel(50, 50), 0u);
}

TEST(Images, ComeBottomUpWithRedAndBlueExchanged) {
  Text text({u"Lj"}, {kPi / 6});
  ImageProxy proxy;
  text.handler.render(proxy);
  Rectangle2i const bounds = text.handler.pixelBounds();
  ASSERT_EQ(proxy.width(), bounds.width());
  ASSERT_EQ(proxy.height(), bounds.height());
  EXPECT_EQ(proxy.offset().x, bounds.xmin);
  EXPECT_EQ(proxy.offset().y, -bounds.ymax);
  // The first pixel is the bottom left corner: alpha 0, then blue 50 (0x32), green 100 (0x64) and
  // red 200 (0xC8) in the lowest byte. A blank pixel thus keeps the ink colour.
  EXPECT_EQ(proxy.pixels().front(), 0x003264C8u);
  EXPECT_GT(std::ranges::count(proxy.pixels(), 0xFF3264C8u), 0);

  QImage const screen = drawn({u"Lj"}, {kPi / 6});
  // Row 0 is the lowest: it is held against screen row 149 + ymax, the last inside the exclusive
  // edge, and the top row against 150 + ymin.
  for (int row = 0; row < proxy.height(); ++row)
    for (int column = 0; column < proxy.width(); ++column)
      ASSERT_NEAR(proxy.pixels()[row * proxy.width() + column] >> 24,
                  qAlpha(screen.pixel(150 + bounds.xmin + column, 149 + bounds.ymax - row)), 2);
}

TEST(Images, MayBeSetUpTwiceOrAbandonedWithoutLosingTheCallersPainter) {
  Surface surface;
  {
    Text text;
    ImageProxy proxy;
    text.backEnd.setQPainter(&surface.painter);
    // Tearing down with nothing set up, and then a size of -1 by 0, must both leave the back end
    // usable.
    text.backEnd.doTearDownDrawIntoImage();
    text.backEnd.doSetupToDrawIntoImage(-1, 0);
    text.backEnd.doSetupToDrawIntoImage(40, 40);
    // Replaces the 40 by 40 image, so 3 * 2 = 6 pixels come out; the X goes there and not to the
    // caller's surface.
    text.backEnd.doSetupToDrawIntoImage(3, 2);
    text.backEnd.doDrawString(u"X", 0, 30);
    text.backEnd.doGetImage(proxy, {});
    EXPECT_EQ(proxy.pixels().size(), 6u);
    EXPECT_TRUE(inkOf(surface.image).isEmpty());

    // Brings the caller's painter back, so the next X reaches the surface.
    text.backEnd.doTearDownDrawIntoImage();
    text.backEnd.doDrawString(u"X", 0, 30);
    EXPECT_FALSE(inkOf(surface.image).isEmpty());
    // Still set up when the scope ends: the back end is destroyed in this state and must not end
    // the caller's painter.
    text.backEnd.doSetupToDrawIntoImage(8, 8);
  }
  EXPECT_TRUE(surface.painter.isActive());
}

TEST(Images, UseTheirOwnHandlersSmoothingAtOnce) {
  QtFont const font = sans();
  for (bool smoothing : {false, true}) {
    TextHandler handler(font, {}, ImageType::kAntialiased, smoothing, 1, kInk, {});
    glee::QtTextHandlerBackEnd backEnd(&handler);
    ImageProxy proxy;
    // No other call comes between construction and this one, so the smoothing has to come from the
    // handler already for the first image.
    backEnd.doSetupToDrawIntoImage(40, 40);
    backEnd.doDrawString(u"S", 5, 30);
    backEnd.doGetImage(proxy, {});
    EXPECT_EQ(std::set(proxy.pixels().begin(), proxy.pixels().end()).size() > 2, smoothing);
  }
}

}  // namespace
