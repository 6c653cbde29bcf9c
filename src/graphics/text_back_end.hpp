// Measures text with Qt's font metrics, and draws it with a painter that it is given or into an image of its
// own. Whatever needs a painter does nothing without one. A null text is empty.

#pragma once

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <optional>

#include "graphics/font.hpp"
#include "platform/graphics/guicore/text_back_end.hpp"

namespace glee {

class VX_EXPORT QtTextHandlerBackEnd final : public gui_objects::font::TextHandlerBackEnd {
 public:
  using Rectangle2d = gui_objects::Rectangle2d;
  using Rectangle2i = gui_objects::Rectangle2i;

  // The handler's font must be a QtFont.
  explicit QtTextHandlerBackEnd(gui_objects::font::TextHandler* handler);

  // Borrows the painter, which may be null, and sets the current font on it.
  void setQPainter(QPainter* painter);
  // The current font: that of doCreateFont, or else the handler's.
  QFont& getQFont();
  void applyRenderingHints();
  void setStyleOnQFont();

  void doSaveTransform() override;
  void doRestoreTransform() override;
  void doApplyTransform(float rotation, float x, float y) override;
  void doDrawString(char16_t const* text, float x, float y) override;
  void doDrawFilledRectangle(Rectangle2d const&) override {}
  void doSetupToDrawIntoImage(int width, int height) override;
  void doTearDownDrawIntoImage() override;
  void doSetupForLogicalBounds() override {}
  void doSetupForPixelBounds() override;
  Rectangle2d doGetStringLogicalBounds(char16_t const* text) override;
  Rectangle2d doAdjustLogicalBounds(Rectangle2d const& bounds, gui_objects::Point2f const& offset) override;
  Rectangle2i doGetStringPixelBounds(char16_t const* text, float x, float y) override;
  void doGetImage(gui_objects::font::ImageProxy& proxy, Rectangle2i const& bounds) override;
  float doGetCapHeight() override;
  float doGetHeight() override;
  float doGetAscent() override;
  float doGetDescent() override;
  float doGetLineSpacing() override;
  void doSetColor(gui_objects::Color4b const& color) override { color_ = color; }
  void doCreateFont(char16_t const* name, FontWeightType weight, FontAngleType angle, float size) override;

 private:
  struct ImageTarget {
    QImage image;
    QPainter painter;  // after the image, so that it ends before the image goes
    QPainter* putAside;
  };

  QFontMetrics metrics() { return QFontMetrics(getQFont()); }
  QRectF boundsOf(char16_t const* text);

  std::optional<QTransform> savedTransform_;
  QTransform pixelBoundsTransform_;
  QPainter* painter_ = nullptr;
  gui_objects::Color4b color_;
  std::optional<ImageTarget> target_;
  std::optional<QFont> ownFont_;
};

}  // namespace glee
