/*
 * Keeps a font's description and makes text handlers from it, each of which asks the concrete font
 * for its back end.
 */
#include "platform/graphics/guicore/font.hpp"

#include "platform/graphics/guicore/text_handler.hpp"

namespace gui_objects::font {

// A null name is stored as an empty one, since a string cannot be built from a null pointer.
Font::Font(char16_t const* name, FontWeightType weight, FontAngleType angle, float size)
    : name_(name ? name : u""), weight_(weight), angle_(angle), size_(size) {}

Font::~Font() = default;

TextHandler* Font::createTextHandler(Interpreter const&, StringProperties const& properties,
                                     ImageType imageType, bool smoothing, float scale, Color4b const& color,
                                     std::vector<UTF16String> const& strings) const {
  return new TextHandler(*this, properties, imageType, smoothing, scale, color, strings);
}

FontFactory::~FontFactory() = default;

}  // namespace gui_objects::font
