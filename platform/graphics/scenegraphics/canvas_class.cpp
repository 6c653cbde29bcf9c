/*
 * Registers the viewer's class in its nested package on first use.
 */
#include "platform/graphics/scenegraphics/canvas_class.hpp"

#include "platform/objects/package.hpp"

namespace graphics::primitive::canvas {
namespace {

class QtCanvasInfo final : public vcos::COSClassInfo {
 public:
  char const* getName() const override { return "QtCanvas"; }
  void initializeClass(vcos::COSClass*, vcos::COSClient const*) override {}
};

}  // namespace

vcos::COSClass* QtCanvas::getClassInstance() {
  // A static local is initialised once, even if threads race for the first call, so the class is
  // added a single time and later calls return the same pointer.
  static vcos::COSClass* const instance = vcos::omGetGlobalPackage("graphics")
                                              ->getSubPackage("primitive")
                                              ->getSubPackage("canvas")
                                              ->addClass(std::make_unique<QtCanvasInfo>());
  return instance;
}

}  // namespace graphics::primitive::canvas
