// Stands between a Qt widget and a scene: it paints the one with the other, translates mouse events, and
// passes everything else on, to the scene's proxy or out through the peer's signals.

#pragma once

#include "platform/graphics/scenegraphics/peer.hpp"
#include "platform/graphics/scenegraphics/services.hpp"
#include "platform/objects/object.hpp"

namespace GLEE_MI {

class SGSceneServer final : public GLServices::SceneGraphicsSceneServer,
                            public sg::GLEESceneServerPeerInterface {
 public:
  using Proxy = gui_objects::scene_server::SceneServerProxy;

  void createViewerInstance() override;
  vcos::COSInterface* getViewerInstance() override { return viewer_.get(); }
  void destroyViewerInstance() override;

  void doDisplay(int view) override { forward(&Proxy::display, view, false); }
  void doPaint(QWidget* widget, bool flag) override;
  void doReshape(int x, int y, int width, int height) override {
    forward(&Proxy::reshape, x, y, width, height);
  }
  void doRestart(int view, bool flag) override { forward(&Proxy::restart, view, flag); }
  long long doHitTest(int x, int y) override;
  void doHit(long long item, QMouseEvent const& event) override;
  void doEnter(long long item) override { forward(&Proxy::enter, item); }
  void doExit(long long item) override { forward(&Proxy::exit, item); }
  void executeCommand(int id, sg::Command* command) override;
  void handleMouseEvent(QMouseEvent const& event) override;
  void setRenderMode(int mode) override { forward(&Proxy::setRenderMode, mode); }
  void causeExpose() override { forward(&Proxy::expose); }
  void setEnterExitEnabled(bool enabled) override { forward(&Proxy::setEnterExitEnabled, enabled); }
  void getTextLogicalBoundsCallback() override { forward(&Proxy::textLogicalBoundsCallback); }

  void peerSetSceneServerProxy(Proxy* proxy) override { setSceneServerProxy(proxy); }
  void peerGetScreenInfo(int* out) override;
  void peerSetRenderMode(int mode) override;
  void peerCauseExpose() override;
  void peerSetEnterExitEnabled(bool enabled) override;
  void peerSendCommand(int id, sg::Command* command) override;
  void peerGetTextLogicalBoundsRequest() override;

  Proxy* getSceneServerProxy() const { return proxy_; }
  void setSceneServerProxy(Proxy* proxy) { proxy_ = proxy; }

  // Any event but a press, release, double click or move leaves the record as it is.
  static void translateEvent(QMouseEvent const& event, UI_EventRecord& record);

 private:
  template <class Operation, class... Arguments>
  void forward(Operation operation, Arguments const&... arguments) {
    if (proxy_) (proxy_->*operation)(arguments...);
  }

  Proxy* proxy_ = nullptr;  // borrowed
  vcos::COSInterfacePtr viewer_;
};

}  // namespace GLEE_MI
