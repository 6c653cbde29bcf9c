// How a drawing module makes its fonts and its scene servers known. GUI thread only.

#pragma once

#include "platform/graphics/guicore/font.hpp"

namespace sg {

class GLEESceneServerPeerInterface;

using FontFactoryGetter = gui_objects::font::FontFactory* (*)();

VX_EXPORT void RegisterGLEEGetFontFactoryInstanceHandler(FontFactoryGetter getter);
// Null until a module has registered.
VX_EXPORT gui_objects::font::FontFactory* GetFontFactory();

// Tells the innermost PeerCapture, if there is one.
VX_EXPORT void NotifyGLEESceneServerPeerCreated(GLEESceneServerPeerInterface* peer);

// Whoever asks for a scene server holds one of these meanwhile, to learn the server's peer interface.
class VX_EXPORT PeerCapture {
 public:
  PeerCapture();
  ~PeerCapture();
  PeerCapture(PeerCapture const&) = delete;
  PeerCapture& operator=(PeerCapture const&) = delete;

  // The last one announced, or null.
  GLEESceneServerPeerInterface* peer() const { return peer_; }

 private:
  friend void NotifyGLEESceneServerPeerCreated(GLEESceneServerPeerInterface* peer);

  PeerCapture* outer_;
  GLEESceneServerPeerInterface* peer_ = nullptr;
};

}  // namespace sg
