/*
 * Turns a widget's calls into calls on the scene's proxy, and the scene's own calls into signals.
 * Painting goes through an off-screen pixmap that the proxy draws on, and mouse events are first
 * copied into a UI_EventRecord. While no proxy is set, calls towards the scene are dropped and a
 * hit test answers 0. In the other direction requests are sent synchronously, while notifications
 * may be queued.
 */
#include "graphics/scene_server.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "graphics/draw2d.hpp"
#include "platform/graphics/scenegraphics/canvas_class.hpp"
#include "platform/graphics/scenegraphics/registration.hpp"

namespace GLEE_MI {
namespace {

using GLIM::SendMode;

// Qt names no button for a move, so motion records carry kNoButton even while a button is held.
int buttonOf(QMouseEvent const& event) {
  switch (event.button()) {
    case Qt::LeftButton: return UI_EventRecord::kLeft;
    case Qt::MiddleButton: return UI_EventRecord::kMiddle;
    case Qt::RightButton: return UI_EventRecord::kRight;
    default: return UI_EventRecord::kNoButton;
  }
}

int modifiersOf(QMouseEvent const& event) {
  int mask = 0;
  if (event.modifiers() & Qt::ControlModifier) mask |= UI_EventRecord::kControl;
  if (event.modifiers() & Qt::ShiftModifier) mask |= UI_EventRecord::kShift;
  if (event.modifiers() & Qt::AltModifier) mask |= UI_EventRecord::kAlt;
  return mask;
}

// Synchronous, because the answers are needed at once. Without any the result is 0; of several,
// the first counts.
int firstAnswer(GLIM::Emitter0<int> const& request) {
  std::list<int> const answers = request.send(SendMode::kSynchronous);
  return answers.empty() ? 0 : answers.front();
}

QPixmap render(SGSceneServer::Proxy& proxy, QSize const& size, bool flag) {
  QPixmap pixmap(size);
  // A new pixmap holds stale memory, and the scene need not cover it.
  pixmap.fill(Qt::transparent);
  {
    // The painter has to end before the pixmap is returned, hence the inner scope. Being declared
    // later, draw goes before the painter it borrows.
    QPainter painter(&pixmap);
    glee::QtDraw2D draw(&painter);
    proxy.paint(draw, flag);
  }
  return pixmap;
}

}  // namespace

void SGSceneServer::createViewerInstance() {
  sg::NotifyGLEESceneServerPeerCreated(this);
  viewer_ = graphics::primitive::canvas::QtCanvas::getClassInstance()->newInstance();
}

void SGSceneServer::destroyViewerInstance() {
  if (!viewer_) return;
  viewer_->destroy(0);
  viewer_.reset();
}

void SGSceneServer::doPaint(QWidget* widget, bool flag) {
  if (!proxy_) return;
  QPixmap const pixmap = render(*proxy_, widget->size(), flag);
  QPainter(widget).drawPixmap(0, 0, pixmap);
}

// 0 stands for no hit, and doHit turns it back into an empty result.
long long SGSceneServer::doHitTest(int x, int y) {
  if (!proxy_) return 0;
  gui_objects::HitTestResult const result = proxy_->hitTest(x, y);
  return result.hits.empty() ? 0 : result.hits.front().cookie;
}

void SGSceneServer::doHit(long long item, QMouseEvent const& event) {
  UI_EventRecord record;
  translateEvent(event, record);
  gui_objects::HitTestResult result;
  if (item != 0) result.hits.push_back({item, {0, 0, 0}});
  forward(&Proxy::hit, result, record);
}

// Takes the command from the caller: without a proxy it is deleted here.
void SGSceneServer::executeCommand(int id, sg::Command* command) {
  if (proxy_)
    proxy_->executeCommand(id, command);
  else
    delete command;
}

void SGSceneServer::handleMouseEvent(QMouseEvent const& event) {
  UI_EventRecord record;
  translateEvent(event, record);
  forward(&Proxy::handleMouseEvent, record);
}

// The array needs room for three ints; a request that nobody answers leaves 0 in its place.
void SGSceneServer::peerGetScreenInfo(int* out) {
  out[0] = firstAnswer(screenWidthRequest);
  out[1] = firstAnswer(screenHeightRequest);
  out[2] = firstAnswer(screenResolutionRequest);
}

void SGSceneServer::peerSetRenderMode(int mode) { renderModeSignal.send(mode, SendMode::kMayQueue); }

void SGSceneServer::peerCauseExpose() { exposeSignal.send(SendMode::kMayQueue); }

void SGSceneServer::peerSetEnterExitEnabled(bool enabled) {
  enterExitSignal.send(enabled, SendMode::kMayQueue);
}

void SGSceneServer::peerSendCommand(int id, sg::Command* command) {
  // Ownership passes from the caller to the unique_ptr, which keeps the command alive if the
  // signal is queued.
  commandSignal.send(id, std::unique_ptr<sg::Command>(command), SendMode::kMayQueue);
}

void SGSceneServer::peerGetTextLogicalBoundsRequest() { textBoundsRequest.send(SendMode::kSynchronous); }

void SGSceneServer::translateEvent(QMouseEvent const& event, UI_EventRecord& record) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    // Qt sends this type in place of the second press of a double click, so it has to count as a
    // button down, or that press would be lost.
    case QEvent::MouseButtonDblClick:
      record.initializeButtonDown(buttonOf(event), event.x(), event.y(), modifiersOf(event),
                                  event.type() == QEvent::MouseButtonDblClick, event.globalX(),
                                  event.globalY());
      break;
    case QEvent::MouseButtonRelease:
      record.initializeButtonUp(buttonOf(event), event.x(), event.y(), modifiersOf(event), event.globalX(),
                                event.globalY());
      break;
    case QEvent::MouseMove:
      record.initializeButtonMotion(buttonOf(event), event.x(), event.y(), modifiersOf(event),
                                    event.globalX(), event.globalY());
      break;
    default: break;
  }
}

}  // namespace GLEE_MI
