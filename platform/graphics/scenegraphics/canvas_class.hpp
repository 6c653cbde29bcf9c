// The class of a scene server's viewer in the class-object system.

#pragma once

#include "platform/objects/class.hpp"

namespace graphics::primitive::canvas {

struct VX_EXPORT QtCanvas {
  // "graphics.primitive.canvas.QtCanvas", a handle class without members. The first call registers it.
  static vcos::COSClass* getClassInstance();
};

}  // namespace graphics::primitive::canvas
