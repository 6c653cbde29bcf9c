/*
 * Works with one current font, which is measured through QFontMetrics and copied into the painter
 * in use. For an image, the caller's painter is put aside and a private one takes its place, so
 * doDrawString serves both. doGetImage has to come before doTearDownDrawIntoImage, which drops the
 * image. Likewise doSetupForPixelBounds comes before the pixel bounds, and doSaveTransform before
 * the doApplyTransform that it lets the caller undo.
 */
#include "graphics/text_back_end.hpp"

#include "graphics/conversions.hpp"
#include "platform/graphics/guicore/text_handler.hpp"

namespace glee {

using namespace gui_objects;

QtTextHandlerBackEnd::QtTextHandlerBackEnd(font::TextHandler* handler)
    : TextHandlerBackEnd(handler), color_(handler->color()) {}

void QtTextHandlerBackEnd::setQPainter(QPainter* painter) {
  painter_ = painter;
  if (painter_) painter_->setFont(getQFont());
}

QFont& QtTextHandlerBackEnd::getQFont() {
  // A reference and not a copy: without ownFont_, setStyleOnQFont changes the very font that the
  // handler's QtFont hands out.
  return ownFont_ ? *ownFont_ : static_cast<QtFont const&>(handler().font()).getQFont();
}

void QtTextHandlerBackEnd::applyRenderingHints() {
  if (!painter_) return;
  painter_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing,
                           handler().antialias() && handler().smoothing());
}

void QtTextHandlerBackEnd::setStyleOnQFont() {
  getQFont().setStyleStrategy(handler().smoothing() ? QFont::PreferAntialias : QFont::NoAntialias);
}

void QtTextHandlerBackEnd::doSaveTransform() {
  if (painter_) savedTransform_ = painter_->worldTransform();
}

void QtTextHandlerBackEnd::doRestoreTransform() {
  if (!painter_ || !savedTransform_) return;
  painter_->setWorldTransform(*savedTransform_);
  savedTransform_.reset();
}

void QtTextHandlerBackEnd::doApplyTransform(float rotation, float x, float y) {
  if (!painter_) return;
  // Text coordinates are rotated first and moved afterwards, so the text turns about (x, y). In
  // the other order the offset would be turned as well.
  painter_->translate(x, y);
  painter_->rotate(gui2qt::getRotation(rotation));
}

void QtTextHandlerBackEnd::doDrawString(char16_t const* text, float x, float y) {
  if (!painter_ || !text) return;
  QColor const color = gui2qt::getQColor(color_);
  painter_->setBrush(color);
  painter_->setPen(color);
  painter_->drawText(QPointF(x, y), gui2qt::getQString(text));
}

void QtTextHandlerBackEnd::doSetupToDrawIntoImage(int width, int height) {
  // Puts the earlier painter back first; otherwise putAside would keep a pointer to the private
  // painter that emplace destroys.
  doTearDownDrawIntoImage();
  ImageTarget& target = target_.emplace();
  target.putAside = painter_;
  // This format is not premultiplied, so a pixel can keep its colour at alpha 0.
  target.image = QImage(width, height, QImage::Format_ARGB32);
  // Transparent pixels keep the text's colour, so that filtering the image leaves no dark fringe. A painter
  // would not write them.
  Color4b const& color = handler().color();
  target.image.fill(qRgba(color.red, color.green, color.blue, 0));

  // The painter copies the font, so the style comes first.
  setStyleOnQFont();
  setQPainter(!target.image.isNull() && target.painter.begin(&target.image) ? &target.painter : nullptr);
  applyRenderingHints();
}

void QtTextHandlerBackEnd::doTearDownDrawIntoImage() {
  if (!target_) return;
  painter_ = target_->putAside;
  target_.reset();
}

void QtTextHandlerBackEnd::doSetupForPixelBounds() {
  pixelBoundsTransform_ = QTransform().rotate(gui2qt::getRotation(handler().rotation()));
}

QRectF QtTextHandlerBackEnd::boundsOf(char16_t const* text) {
  return metrics().boundingRect(gui2qt::getQString(text));
}

Rectangle2d QtTextHandlerBackEnd::doGetStringLogicalBounds(char16_t const* text) {
  return text ? qt2gui::getRectangle2d(boundsOf(text)) : Rectangle2d{};
}

Rectangle2d QtTextHandlerBackEnd::doAdjustLogicalBounds(Rectangle2d const& bounds, Point2f const& offset) {
  double const scale = handler().scale();
  double const xmin = (offset.x + bounds.xmin) / scale;
  // Turns y from downwards to upwards. With scale 2, no offset and bounds of 0 to 20 by -10 to 2,
  // ymin is 5 - 6 = -1 and ymax is 5, while x runs from 0 to 10.
  double const ymin = -(offset.y + bounds.ymin) / scale - bounds.height() / scale;
  return {xmin, ymin, xmin + bounds.width() / scale, ymin + bounds.height() / scale};
}

Rectangle2i QtTextHandlerBackEnd::doGetStringPixelBounds(char16_t const* text, float x, float y) {
  if (!text) return {};
  // The text is moved before it is rotated, so x and y count along the turned axes.
  return roundOutward(qt2gui::getRectangle2d(pixelBoundsTransform_.mapRect(boundsOf(text).translated(x, y))));
}

void QtTextHandlerBackEnd::doGetImage(font::ImageProxy& proxy, Rectangle2i const& bounds) {
  if (!target_) return;
  // Rows of 32-bit pixels have no padding.
  QImage const image = target_->image.mirrored().rgbSwapped();
  // The rows now run from the bottom up, and red and blue have changed places. The pixels belong
  // to the local image and last only until this method returns.
  proxy.setImage(reinterpret_cast<std::uint32_t const*>(image.constBits()), image.width(), image.height());
  proxy.setOffset(qt2gui::getVector2d(bounds.xmin, -static_cast<double>(bounds.ymax)));
}

// The overload for strings would give the height of a whole line.
float QtTextHandlerBackEnd::doGetCapHeight() { return metrics().boundingRect(QChar('X')).height(); }
float QtTextHandlerBackEnd::doGetHeight() { return metrics().height(); }
float QtTextHandlerBackEnd::doGetAscent() { return metrics().ascent(); }
float QtTextHandlerBackEnd::doGetDescent() { return metrics().descent(); }
float QtTextHandlerBackEnd::doGetLineSpacing() { return metrics().lineSpacing(); }

void QtTextHandlerBackEnd::doCreateFont(char16_t const* name, FontWeightType weight, FontAngleType angle,
                                        float size) {
  // From here on this font stands in for the handler's. Its style is set before the painter copies
  // it.
  ownFont_ = makeQFont(name, weight, angle, size);
  setStyleOnQFont();
  if (painter_) painter_->setFont(*ownFont_);
}

}  // namespace glee
