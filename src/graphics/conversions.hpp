// Between the value types of the graphics system and those of Qt.

#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

#include "platform/graphics/guicore/font.hpp"

namespace gui2qt {

inline QColor getQColor(gui_objects::Color4b const& color) {
  return {color.red, color.green, color.blue, color.alpha};
}

inline QPointF getQPointF(gui_objects::Point2f const& point) { return {point.x, point.y}; }

inline QString getQString(char16_t const* text) { return QString(reinterpret_cast<QChar const*>(text)); }

inline float getFontSize(float points) { return points; }

inline int getFontWeight(gui_objects::font::FontWeightType weight) {
  using enum gui_objects::font::FontWeightType;
  switch (weight) {
    case kLight: return 25;
    case kDemiBold: return 63;
    case kBold: return 75;
    default: return 50;
  }
}

inline bool isItalic(gui_objects::font::FontAngleType angle) {
  using enum gui_objects::font::FontAngleType;
  return angle == kItalic || angle == kOblique;
}

// Degrees, and the other way round, since Qt's y axis points down.
inline double getRotation(float radians) { return radians * -57.29577951308238; }

}  // namespace gui2qt

namespace qt2gui {

inline gui_objects::Rectangle2d getRectangle2d(QRectF const& rectangle) {
  return {rectangle.left(), rectangle.top(), rectangle.right(), rectangle.bottom()};
}

inline gui_objects::Vector2d getVector2d(double x, double y) { return {x, y}; }

}  // namespace qt2gui
