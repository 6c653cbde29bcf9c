// The entries through which the host starts and stops the module.

#include <utility>

#include "graphics/client_service.hpp"
#include "graphics/font.hpp"
#include "platform/graphics/scenegraphics/registration.hpp"

// Every call installs a new client service.
extern "C" VX_EXPORT void VXInitialize_studiodraw() {
  GLServices::SceneGraphicsClient::install(new GLEE_MI::SceneGraphicsClientService);
  sg::RegisterGLEEGetFontFactoryInstanceHandler(
      []() -> gui_objects::font::FontFactory* { return glee::QtFontFactory::getInstance(); });
}

// Whether it has been called before.
extern "C" VX_EXPORT bool VXTerminate_studiodraw() {
  static bool terminated = false;
  return std::exchange(terminated, true);
}

extern "C" VX_EXPORT void init_studiodraw() {}
