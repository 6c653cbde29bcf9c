// Mouse events and hits, free of any window system.

#pragma once

#include <vector>

#include "platform/graphics/guicore/values.hpp"

struct UI_EventRecord {
  enum class Type { kNone, kButtonDown, kButtonUp, kButtonMotion };
  enum Button : int { kNoButton, kLeft, kMiddle, kRight };
  enum Modifier : int { kControl = 1, kShift = 2, kAlt = 4 };

  Type type = Type::kNone;
  int button = kNoButton;
  int x = 0, y = 0;  // in the widget
  int modifiers = 0;
  bool doubleClick = false;
  int globalX = 0, globalY = 0;  // on the screen

  void initializeButtonDown(int button, int x, int y, int modifiers, bool doubleClick, int globalX,
                            int globalY) {
    *this = {Type::kButtonDown, button, x, y, modifiers, doubleClick, globalX, globalY};
  }
  void initializeButtonUp(int button, int x, int y, int modifiers, int globalX, int globalY) {
    *this = {Type::kButtonUp, button, x, y, modifiers, false, globalX, globalY};
  }
  void initializeButtonMotion(int button, int x, int y, int modifiers, int globalX, int globalY) {
    *this = {Type::kButtonMotion, button, x, y, modifiers, false, globalX, globalY};
  }

  friend bool operator==(UI_EventRecord const&, UI_EventRecord const&) = default;
};

namespace gui_objects {

struct HitTestResult {
  struct Hit {
    long long cookie;  // names an item of the scene; never 0
    Point3d point;
  };

  std::vector<Hit> hits;  // the topmost first
};

}  // namespace gui_objects
