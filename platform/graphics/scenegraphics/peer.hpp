// The side of a scene server that the canvas calls. Each call but the first goes out as one of its signals.

#pragma once

#include "platform/graphics/drawutil/messaging.hpp"
#include "platform/graphics/guicore/scene_server_proxy.hpp"

namespace sg {

class VX_EXPORT GLEESceneServerPeerInterface {
 public:
  virtual ~GLEESceneServerPeerInterface() = default;

  // The proxy is borrowed, and may be null.
  virtual void peerSetSceneServerProxy(gui_objects::scene_server::SceneServerProxy* proxy) = 0;
  // Stores the screen's width, height and dots per inch; 0 for what nobody answers.
  virtual void peerGetScreenInfo(int* out) = 0;
  virtual void peerSetRenderMode(int mode) = 0;
  virtual void peerCauseExpose() = 0;
  virtual void peerSetEnterExitEnabled(bool enabled) = 0;
  // The command goes to the first receiver, or is deleted.
  virtual void peerSendCommand(int id, Command* command) = 0;
  virtual void peerGetTextLogicalBoundsRequest() = 0;

  GLIM::Emitter0<int> screenWidthRequest;
  GLIM::Emitter0<int> screenHeightRequest;
  GLIM::Emitter0<int> screenResolutionRequest;
  GLIM::Emitter1<int> renderModeSignal;
  GLIM::Emitter1<bool> enterExitSignal;
  GLIM::Emitter0<> exposeSignal;
  GLIM::Emitter2<int, std::unique_ptr<Command>> commandSignal;
  GLIM::Emitter0<> textBoundsRequest;
};

}  // namespace sg
