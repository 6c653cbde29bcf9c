// The canvas side of a scene server: what holds the scene. It must paint and hit-test; the notifications are
// ignored unless overridden.

#pragma once

#include "platform/graphics/guicore/draw2d.hpp"
#include "platform/graphics/guicore/events.hpp"

namespace sg {

// Work that travels between the graphics system and a canvas. Whoever receives a command owns it.
class VX_EXPORT Command {
 public:
  virtual ~Command();
  virtual void execute() = 0;
};

}  // namespace sg

namespace gui_objects::scene_server {

class VX_EXPORT SceneServerProxy {
 public:
  virtual ~SceneServerProxy();

  virtual void paint(Draw2D& draw, bool flag) = 0;
  virtual HitTestResult hitTest(int x, int y) = 0;

  // Takes the command, which may be null. Unless overridden, it runs it.
  virtual void executeCommand(int id, sg::Command* command);

  virtual void display(int /*view*/, bool /*flag*/) {}
  virtual void reshape(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
  virtual void restart(int /*view*/, bool /*flag*/) {}
  virtual void hit(HitTestResult const&, UI_EventRecord const&) {}
  virtual void enter(long long /*item*/) {}
  virtual void exit(long long /*item*/) {}
  virtual void handleMouseEvent(UI_EventRecord const&) {}
  virtual void setRenderMode(int /*mode*/) {}
  virtual void expose() {}
  virtual void setEnterExitEnabled(bool /*enabled*/) {}
  virtual void textLogicalBoundsCallback() {}
};

}  // namespace gui_objects::scene_server
