/*
 * Ties a Qt widget to a scene server in both directions. Paint, resize and mouse events go to the
 * server, while signals from its peer come back to be answered with screen measurements, repaints
 * or further calls on the server. The server and its peer must therefore exist before the signals
 * are connected. The item under the pointer is remembered, so that an exit can be sent for it
 * later.
 */
#include "platform/graphics/scenegraphics/canvas_widget.hpp"

#include <QMouseEvent>
#include <QScreen>
#include <utility>

#include "platform/foundation/exceptions.hpp"
#include "platform/graphics/scenegraphics/registration.hpp"

namespace sg {

using GLServices::SceneGraphicsClient;

// The client is looked up anew, since the one that made the server may have been replaced.
void CanvasWidget::ServerDeleter::operator()(GLServices::SceneGraphicsSceneServer* server) const {
  if (SceneGraphicsClient* const client = SceneGraphicsClient::get())
    client->destroySceneServer(server);
  else
    delete server;
}

CanvasWidget::CanvasWidget(gui_objects::scene_server::SceneServerProxy& scene, QWidget* parent)
    : QWidget(parent) {
  SceneGraphicsClient* const client = SceneGraphicsClient::get();
  if (!client) throw fl::except::HostError("Vexor:graphics:noClient", "No drawing module is loaded.");

  // The peer is announced while the server is being made, so the capture must already be in place
  // to receive it.
  PeerCapture const capture;
  server_.reset(client->createSceneServer());
  peer_ = capture.peer();
  peer_->peerSetSceneServerProxy(&scene);
  answerSignals();
  // Without tracking, Qt reports moves only while a button is held, and hovering would go
  // unnoticed.
  setMouseTracking(true);
}

void CanvasWidget::answerSignals() {
  peer_->screenWidthRequest.connect([this] { return screen()->size().width(); });
  peer_->screenHeightRequest.connect([this] { return screen()->size().height(); });
  peer_->screenResolutionRequest.connect([this] { return logicalDpiX(); });
  peer_->renderModeSignal.connect([this](int mode) { server_->setRenderMode(mode); });
  peer_->enterExitSignal.connect([this](bool enabled) {
    // Ends a running hover first, while the server still has enter and exit switched on.
    if (!enabled) hover(0);
    enterExitEnabled_ = enabled;
    server_->setEnterExitEnabled(enabled);
  });
  peer_->exposeSignal.connect([this] {
    server_->causeExpose();
    update();
  });
  peer_->commandSignal.connect(
      [this](int id, std::unique_ptr<Command> command) { server_->executeCommand(id, command.release()); });
  peer_->textBoundsRequest.connect([this] { server_->getTextLogicalBoundsCallback(); });
}

bool CanvasWidget::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
      auto const& mouse = static_cast<QMouseEvent const&>(*event);
      // The hit goes out before the plain event. QWidget::event is bypassed, as its default
      // handlers would ignore the event and so pass it on to the parent.
      server_->doHit(server_->doHitTest(mouse.x(), mouse.y()), mouse);
      server_->handleMouseEvent(mouse);
      return true;
    }
    case QEvent::MouseMove: {
      auto const& mouse = static_cast<QMouseEvent const&>(*event);
      if (enterExitEnabled_) hover(server_->doHitTest(mouse.x(), mouse.y()));
      server_->handleMouseEvent(mouse);
      return true;
    }
    // No further move reports that the pointer has left, so the hover must end here.
    case QEvent::Leave: hover(0); break;
    default: break;
  }
  return QWidget::event(event);
}

void CanvasWidget::paintEvent(QPaintEvent*) { server_->doPaint(this, false); }

void CanvasWidget::resizeEvent(QResizeEvent*) { server_->doReshape(0, 0, width(), height()); }

void CanvasWidget::hover(long long item) {
  // The new item is stored before the calls go out, so a nested call already sees it. Going from 5
  // to 7 sends exit 5, then enter 7; 0 means no item and sends nothing itself.
  long long const previous = std::exchange(hovered_, item);
  if (previous == item) return;
  if (previous != 0) server_->doExit(previous);
  if (item != 0) server_->doEnter(item);
}

}  // namespace sg
