/*
 * Builds a QFont from the graphics system's font description and keeps it in a QtFont, which also
 * supplies the back end that draws its text.
 */
#include "graphics/font.hpp"

#include "graphics/conversions.hpp"
#include "graphics/text_back_end.hpp"

namespace glee {

QFont makeQFont(char16_t const* name, FontWeightType weight, FontAngleType angle, float size) {
  QFont font;
  font.setFamily(gui2qt::getQString(name));
  font.setWeight(gui2qt::getFontWeight(weight));
  font.setItalic(gui2qt::isItalic(angle));
  // Qt requires a point size above zero.
  font.setPointSizeF(gui2qt::getFontSize(size));
  return font;
}

QtFont::QtFont(char16_t const* name, FontWeightType weight, FontAngleType angle, float size)
    : Font(name, weight, angle, size), font_(makeQFont(name, weight, angle, size)) {}

// The copy takes along a style strategy set through getQFont; the caller owns it.
QtFont* QtFont::clone() const { return new QtFont(*this); }

gui_objects::font::TextHandlerBackEnd* QtFont::createTextHandlerBackEnd(
    gui_objects::font::TextHandler* handler) const {
  return new QtTextHandlerBackEnd(handler);
}

QtFontFactory* QtFontFactory::getInstance() {
  // Never deleted, so no destructor runs at exit while fonts may still be requested.
  static QtFontFactory* const instance = new QtFontFactory;
  return instance;
}

QtFont* QtFontFactory::create(char16_t const* name, FontWeightType weight, FontAngleType angle, float size) {
  return name ? new QtFont(name, weight, angle, size) : nullptr;
}

}  // namespace glee
