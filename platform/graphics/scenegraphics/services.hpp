// What a drawing module offers to the graphics system: scene servers, and the service that makes them.
// Everything runs on the GUI thread.

#pragma once

#include "platform/arrays/array.hpp"
#include "platform/graphics/drawutil/service.hpp"
#include "platform/graphics/guicore/scene_server_proxy.hpp"

class QMouseEvent;
class QWidget;

namespace vcos {
class COSInterface;
}

namespace GLServices {

// The side that a widget calls. Without a proxy the operations that pass something on do nothing.
class VX_EXPORT SceneGraphicsSceneServer {
 public:
  virtual ~SceneGraphicsSceneServer() = default;

  // The viewer is the object by which the interpreter knows the canvas.
  virtual void createViewerInstance() = 0;
  virtual vcos::COSInterface* getViewerInstance() = 0;
  virtual void destroyViewerInstance() = 0;

  virtual void doDisplay(int view) = 0;
  // Only from within the widget's paint event.
  virtual void doPaint(QWidget* widget, bool flag) = 0;
  virtual void doReshape(int x, int y, int width, int height) = 0;
  virtual void doRestart(int view, bool flag) = 0;
  // The topmost item there, or 0.
  virtual long long doHitTest(int x, int y) = 0;
  virtual void doHit(long long item, QMouseEvent const& event) = 0;
  virtual void doEnter(long long item) = 0;
  virtual void doExit(long long item) = 0;
  // Takes the command.
  virtual void executeCommand(int id, sg::Command* command) = 0;
  virtual void handleMouseEvent(QMouseEvent const& event) = 0;
  virtual void setRenderMode(int mode) = 0;
  virtual void causeExpose() = 0;
  virtual void setEnterExitEnabled(bool enabled) = 0;
  virtual void getTextLogicalBoundsCallback() = 0;
};

class VX_EXPORT SceneGraphicsClient : public GLService<SceneGraphicsClient> {
 public:
  static constexpr char kName[] = "SceneGraphicsClient";

  virtual bool isValidItem(long long item) = 0;
  // The server comes with a viewer, and goes back to destroySceneServer.
  virtual SceneGraphicsSceneServer* createSceneServer() = 0;
  virtual void destroySceneServer(SceneGraphicsSceneServer* server) = 0;
  // Deletes the command and clears the pointer.
  virtual void disposeCommand(sg::Command*& command) = 0;
  // A new 1-by-1 array that holds the viewer; null if there is none.
  virtual qxArray* getViewerInterfaceForServer(SceneGraphicsSceneServer* server) = 0;
};

}  // namespace GLServices
