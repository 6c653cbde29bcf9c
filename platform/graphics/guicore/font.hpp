// Fonts, and the words in which a piece of text is described. A drawing back end supplies the factory.

#pragma once

#include <vector>

#include "platform/graphics/guicore/values.hpp"

namespace gui_objects::font {

class TextHandler;
class TextHandlerBackEnd;

enum class FontWeightType : int { kLight, kNormal, kDemiBold, kBold };
enum class FontAngleType : int { kNormal, kItalic, kOblique };

enum class TextHorzAlign : int { kLeft, kCenter, kRight };
// kTop and kCap refer to the first line, kBaseline and kBottom to the last.
enum class TextVertAlign : int { kTop, kCap, kMiddle, kBaseline, kBottom };

enum class ImageType : int { kAliased = 0, kAntialiased = 3 };

// How strings are read. There is no markup.
enum class Interpreter { kPlain };

struct StringProperties {
  double rotation = 0;  // radians, counter-clockwise
  TextHorzAlign horizontal = TextHorzAlign::kLeft;
  TextVertAlign vertical = TextVertAlign::kBaseline;
};

class VX_EXPORT Font {
 public:
  // The size is in points.
  Font(char16_t const* name, FontWeightType weight, FontAngleType angle, float size);
  virtual ~Font();

  // The caller owns whatever a font makes.
  virtual Font* clone() const = 0;
  virtual void init(float scale) = 0;
  virtual TextHandlerBackEnd* createTextHandlerBackEnd(TextHandler* handler) const = 0;
  // The font must outlive the handler.
  TextHandler* createTextHandler(Interpreter const& interpreter, StringProperties const& properties,
                                 ImageType imageType, bool smoothing, float scale, Color4b const& color,
                                 std::vector<UTF16String> const& strings) const;

  UTF16String const& name() const { return name_; }
  FontWeightType weight() const { return weight_; }
  FontAngleType angle() const { return angle_; }
  float size() const { return size_; }

 protected:
  Font(Font const&) = default;

 private:
  UTF16String name_;
  FontWeightType weight_;
  FontAngleType angle_;
  float size_;
};

class VX_EXPORT FontFactory {
 public:
  // The caller owns the font. Null for a null name.
  virtual Font* create(char16_t const* name, FontWeightType weight, FontAngleType angle, float size) = 0;
  virtual ~FontFactory();
};

}  // namespace gui_objects::font
