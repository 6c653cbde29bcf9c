/*
 * Turns the graphics system's drawing calls into painting on one borrowed QPainter. The setters
 * leave their values in Impl, where later calls find them. The eight paint calls for primitives
 * all end in Impl::paint, with a tag for the kind of primitive. Text goes another way: the font
 * makes a handler, whose back end must be given the painter before it draws.
 */
#include "graphics/draw2d.hpp"

#include <algorithm>

#include "graphics/font.hpp"
#include "graphics/primitives.hpp"
#include "graphics/text_back_end.hpp"
#include "platform/graphics/guicore/text_handler.hpp"

namespace glee {

using namespace gui_objects;

QtDraw2D::QtDraw2D(QPainter* painter) : impl_(std::make_unique<Impl>(painter)) {
  // This adds the two hints to those the painter has and clears none.
  painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that class.
QtDraw2D::~QtDraw2D() = default;

void QtDraw2D::setColor(Color4b const& color) { impl_->color = color; }
void QtDraw2D::setPointSize(float size) { impl_->pointSize = size; }
void QtDraw2D::setLineWidth(float width) { impl_->lineWidth = width; }
void QtDraw2D::setLineSmoothing(bool smooth) { impl_->lineSmoothing = smooth; }
void QtDraw2D::setTextSmoothing(bool smooth) { impl_->textSmoothing = smooth; }

void QtDraw2D::setLineStipple(unsigned short pattern, int factor) {
  impl_->stipplePattern = pattern;
  impl_->stippleFactor = factor;
}

void QtDraw2D::setScissorRectangle(Rectangle2i const* rectangle) {
  // The rectangle is copied, so the caller's may go after the call; null removes the one recorded
  // before.
  impl_->scissor = rectangle ? std::optional(*rectangle) : std::nullopt;
}

void QtDraw2D::setColormap(renderer::Colormap const* colormap) {
  // The pointer is stored, not the entries, so the colormap must outlive the drawing that uses it.
  // The cast gives null both for null and for a foreign type, so one test covers the two cases.
  if (auto const* const own = dynamic_cast<QtColormap const*>(colormap)) impl_->colormap = own;
}

void QtDraw2D::setTexture(renderer::Texture const* texture) {
  // Borrowed in the same way as the colormap: the texture has to stay alive while it is current.
  if (auto const* const own = dynamic_cast<QtTexture const*>(texture)) impl_->texture = own;
}

void QtDraw2D::drawStrings(std::vector<UTF16String>& strings, Point2f const* position, font::Font const* font,
                           font::Interpreter const& interpreter, Color4b const& color, double rotation,
                           font::TextHorzAlign horizontal, font::TextVertAlign vertical, float scale) {
  auto const* const qtFont = dynamic_cast<QtFont const*>(font);
  if (!qtFont) return;
  // The handler belongs to this call and is gone when it returns, so a back end is never left
  // holding the painter after the paint has ended.
  std::unique_ptr<font::TextHandler> const handler(
      qtFont->createTextHandler(interpreter, {rotation, horizontal, vertical}, font::ImageType::kAntialiased,
                                impl_->textSmoothing, scale, color, strings));
  // QPainter keeps a copy of the font, so it gets the font as it is once the handler has been
  // made. A later change to the QtFont's style strategy would not reach the painter.
  impl_->painter->setFont(qtFont->getQFont());
  // The unchecked cast relies on the back end being the type that QtFont::createTextHandlerBackEnd
  // makes. If that method returns another type, this line must change with it.
  static_cast<QtTextHandlerBackEnd&>(handler->backEnd()).setQPainter(impl_->painter);
  handler->draw(position->x, position->y);
}

void QtDraw2D::paintPoints(std::size_t count, Point2f const* points, RGBAData const& rgba,
                           ColorIndexData const& indices, TextureIndexData const& texels,
                           SecondaryColorData const& secondary) {
  // Points come without w values, hence the null. The inner braces are positional and follow the
  // member order of ColorData, so reordering that struct means changing every paint call here.
  impl_->paint({renderer::kPoints, count, points, nullptr, {rgba, indices, texels, secondary}});
}

void QtDraw2D::paintLines(std::size_t count, Point2f const* points, double const* w, RGBAData const& rgba,
                          ColorIndexData const& indices, TextureIndexData const& texels,
                          SecondaryColorData const& secondary) {
  // The w array is passed on as it came, neither read nor copied at this level, so it must last
  // until paint returns.
  impl_->paint({renderer::kLines, count, points, w, {rgba, indices, texels, secondary}});
}

void QtDraw2D::paintLineStrip(std::size_t count, Point2f const* points, double const* w, RGBAData const& rgba,
                              ColorIndexData const& indices, TextureIndexData const& texels,
                              SecondaryColorData const& secondary) {
  impl_->paint({renderer::kLineStrip, count, points, w, {rgba, indices, texels, secondary}});
}

void QtDraw2D::paintTriangles(std::size_t count, Point2f const* points, double const* w, RGBAData const& rgba,
                              ColorIndexData const& indices, TextureIndexData const& texels,
                              SecondaryColorData const& secondary) {
  // Lists, strips and fans hand over the same arguments; the tag alone tells Impl::paint how the
  // vertices are joined.
  impl_->paint({renderer::kTriangles, count, points, w, {rgba, indices, texels, secondary}});
}

void QtDraw2D::paintTriangleStrip(std::size_t count, Point2f const* points, double const* w,
                                  RGBAData const& rgba, ColorIndexData const& indices,
                                  TextureIndexData const& texels, SecondaryColorData const& secondary) {
  impl_->paint({renderer::kTriangleStrip, count, points, w, {rgba, indices, texels, secondary}});
}

void QtDraw2D::paintTriangleFan(std::size_t count, Point2f const* points, double const* w,
                                RGBAData const& rgba, ColorIndexData const& indices,
                                TextureIndexData const& texels, SecondaryColorData const& secondary) {
  impl_->paint({renderer::kTriangleFan, count, points, w, {rgba, indices, texels, secondary}});
}

void QtDraw2D::paintQuads(std::size_t count, Point2f const* points, double const* w, RGBAData const& rgba,
                          ColorIndexData const& indices, TextureIndexData const& texels,
                          SecondaryColorData const& secondary) {
  impl_->paint({renderer::kQuads, count, points, w, {rgba, indices, texels, secondary}});
}

void QtDraw2D::paintQuadStrip(std::size_t count, Point2f const* points, double const* w, RGBAData const& rgba,
                              ColorIndexData const& indices, TextureIndexData const& texels,
                              SecondaryColorData const& secondary) {
  impl_->paint({renderer::kQuadStrip, count, points, w, {rgba, indices, texels, secondary}});
}

renderer::Colormap* QtDraw2D::createColormap(Color4b const* colors, unsigned long count) {
  // The caller owns the result. The colours are copied, and a count of 0 makes a colormap that
  // gives white for every index.
  return new QtColormap(colors, count);
}

renderer::Texture* QtDraw2D::createTexture(Color4b const* colors, unsigned long width, unsigned long height) {
  // Also owned by the caller. A width and height whose product overflows end in std::length_error,
  // and nothing is allocated for the texels.
  return new QtTexture(colors, width, height);
}

void QtDraw2D::clearBackground(unsigned long width, unsigned long height, float red, float green, float blue,
                               float alpha) {
  auto const extent = [](unsigned long n) {
    // The limit is applied while the value is still unsigned long, so a huge extent can't turn
    // negative in the conversion to int.
    return static_cast<int>(std::min<unsigned long>(n, kCoordinateLimit));
  };
  // The fraction is cut off, not rounded: 0.5 gives 127.5 and so 127. A channel of 2.0 gives 510,
  // which is clamped to 255, and negative values and NaN give 0.
  auto const byte = [](float channel) { return static_cast<int>(clampedIndex(channel * 255, 256)); };
  // Only the part within the visible area is filled. In QPainter's default composition mode, an
  // alpha below 255 blends with what is already there instead of replacing it.
  impl_->painter->fillRect(QRect(0, 0, extent(width), extent(height)) & impl_->visibleArea(),
                           QColor(byte(red), byte(green), byte(blue), byte(alpha)));
}

}  // namespace glee
