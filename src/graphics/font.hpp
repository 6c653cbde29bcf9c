// The graphics system's fonts as Qt fonts. They need a QGuiApplication.

#pragma once

#include <QFont>

#include "platform/graphics/guicore/font.hpp"

namespace glee {

using gui_objects::font::FontAngleType;
using gui_objects::font::FontWeightType;

QFont makeQFont(char16_t const* name, FontWeightType weight, FontAngleType angle, float size);

class VX_EXPORT QtFont final : public gui_objects::font::Font {
 public:
  QtFont(char16_t const* name, FontWeightType weight, FontAngleType angle, float size);

  QtFont* clone() const override;
  void init(float) override {}
  gui_objects::font::TextHandlerBackEnd* createTextHandlerBackEnd(
      gui_objects::font::TextHandler* handler) const override;

  // A back end without a font of its own sets its style strategy on this one.
  QFont& getQFont() const { return font_; }

 private:
  mutable QFont font_;
};

class VX_EXPORT QtFontFactory final : public gui_objects::font::FontFactory {
 public:
  // It lasts until the process ends.
  static QtFontFactory* getInstance();

  QtFont* create(char16_t const* name, FontWeightType weight, FontAngleType angle, float size) override;
};

}  // namespace glee
