/*
 * Keeps the registered font getter and a chain of captures, whose innermost member receives each
 * announced peer.
 */
#include "platform/graphics/scenegraphics/registration.hpp"

#include <utility>

namespace sg {
namespace {

FontFactoryGetter fontFactoryGetter = nullptr;
PeerCapture* innermostCapture = nullptr;

}  // namespace

void RegisterGLEEGetFontFactoryInstanceHandler(FontFactoryGetter getter) { fontFactoryGetter = getter; }

gui_objects::font::FontFactory* GetFontFactory() { return fontFactoryGetter ? fontFactoryGetter() : nullptr; }

void NotifyGLEESceneServerPeerCreated(GLEESceneServerPeerInterface* peer) {
  if (innermostCapture) innermostCapture->peer_ = peer;
}

// Each capture remembers the one it displaces and puts it back when destroyed, so captures must
// end in reverse order, as scoped objects do.
PeerCapture::PeerCapture() : outer_(std::exchange(innermostCapture, this)) {}

PeerCapture::~PeerCapture() { innermostCapture = outer_; }

}  // namespace sg
