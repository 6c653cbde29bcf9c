/*
 * Places the lines of a text once, at construction, as origins relative to the anchor; drawing and
 * measuring then reuse these origins through the back end. Rendering measures the pixel bounds
 * first, since they give both the size of the image and the shift that brings the text into it.
 * The back end is switched to the matching kind of measuring before each round of string
 * measurements.
 */
#include "platform/graphics/guicore/text_handler.hpp"

#include <algorithm>
#include <cmath>

namespace gui_objects::font {
namespace {

template <class T>
Rectangle2<T> unite(Rectangle2<T> const& a, Rectangle2<T> const& b) {
  // An empty rectangle is dropped rather than merged, so the all-zero start value does not pull
  // the anchor into the bounds: united with (5, 5, 9, 9) it gives just that, not (0, 0, 9, 9).
  if (b.empty()) return a;
  if (a.empty()) return b;
  return {std::min(a.xmin, b.xmin), std::min(a.ymin, b.ymin), std::max(a.xmax, b.xmax),
          std::max(a.ymax, b.ymax)};
}

}  // namespace

TextHandlerBackEnd::~TextHandlerBackEnd() = default;

TextHandler::TextHandler(Font const& font, StringProperties const& properties, ImageType imageType,
                         bool smoothing, float scale, Color4b const& color,
                         std::vector<UTF16String> const& strings)
    : font_(font),
      properties_(properties),
      imageType_(imageType),
      smoothing_(smoothing),
      scale_(std::isfinite(scale) && scale > 0 ? scale : 1),
      color_(color),
      backEnd_(font.createTextHandlerBackEnd(this)) {
  // The magnified font must be in place before layOut measures with it: 10 points at scale 2 are
  // laid out as 20.
  backEnd_->doCreateFont(font.name().c_str(), font.weight(), font.angle(), font.size() * scale_);
  layOut(strings);
}

// Origins are whole pixels, which keeps upright text sharp.
void TextHandler::layOut(std::vector<UTF16String> const& strings) {
  backEnd_->doSetupForLogicalBounds();
  float baseline = firstBaseline(strings.size());
  for (UTF16String const& text : strings) {
    // An empty string makes no line but still advances the baseline, so blank lines keep their
    // height. The running baseline stays unrounded to keep errors from adding up: a spacing of
    // 14.4 from 0 gives 0, 14, 29, 43.
    if (!text.empty()) lines_.push_back({text, {std::round(lineStart(text)), std::round(baseline)}});
    baseline += backEnd_->doGetLineSpacing();
  }
}

float TextHandler::firstBaseline(std::size_t lineCount) {
  float const toLastBaseline = (static_cast<float>(lineCount) - 1) * backEnd_->doGetLineSpacing();
  switch (properties_.vertical) {
    case TextVertAlign::kTop: return backEnd_->doGetAscent();
    case TextVertAlign::kCap: return backEnd_->doGetCapHeight();
    case TextVertAlign::kMiddle: return (backEnd_->doGetCapHeight() - toLastBaseline) / 2;
    case TextVertAlign::kBottom: return -toLastBaseline - backEnd_->doGetDescent();
    default: return -toLastBaseline;
  }
}

float TextHandler::lineStart(UTF16String const& text) {
  Rectangle2d const bounds = backEnd_->doGetStringLogicalBounds(text.c_str());
  switch (properties_.horizontal) {
    // Bounds need not begin at the line's origin, so their middle counts, not half their width: 2
    // to 12 gives -7.
    case TextHorzAlign::kCenter: return static_cast<float>(-(bounds.xmin + bounds.xmax) / 2);
    case TextHorzAlign::kRight: return static_cast<float>(-bounds.xmax);
    default: return 0;
  }
}

void TextHandler::draw(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(rotation())) return;
  backEnd_->doSaveTransform();
  backEnd_->doApplyTransform(rotation(), x, y);
  for (Line const& line : lines_) backEnd_->doDrawString(line.text.c_str(), line.origin.x, line.origin.y);
  backEnd_->doRestoreTransform();
}

void TextHandler::render(ImageProxy& proxy) {
  Rectangle2i const bounds = pixelBounds();
  if (bounds.empty()) return;
  backEnd_->doSetupToDrawIntoImage(bounds.width(), bounds.height());
  // The bounds are relative to the anchor: if they begin at -3, the anchor goes to 3, and the
  // leftmost pixel lands in column 0.
  draw(static_cast<float>(-bounds.xmin), static_cast<float>(-bounds.ymin));
  backEnd_->doGetImage(proxy, bounds);
  backEnd_->doTearDownDrawIntoImage();
}

Rectangle2d TextHandler::logicalBounds() {
  backEnd_->doSetupForLogicalBounds();
  Rectangle2d bounds;
  for (Line const& line : lines_) {
    Rectangle2d const own = backEnd_->doGetStringLogicalBounds(line.text.c_str());
    // Each line is measured about its own origin, so it must be moved to its place before it is
    // united with the others.
    bounds = unite(bounds, backEnd_->doAdjustLogicalBounds(own, line.origin));
  }
  return bounds;
}

Rectangle2i TextHandler::pixelBounds() {
  if (!std::isfinite(rotation())) return {};
  backEnd_->doSetupForPixelBounds();
  Rectangle2i bounds;
  for (Line const& line : lines_)
    bounds = unite(bounds, backEnd_->doGetStringPixelBounds(line.text.c_str(), line.origin.x, line.origin.y));
  return bounds;
}

}  // namespace gui_objects::font
