// A widget that shows a scene through a scene server of its own, hands the server its paint and mouse events,
// and answers the signals of the server's peer interface.

#pragma once

#include <QWidget>
#include <memory>

#include "platform/graphics/scenegraphics/peer.hpp"
#include "platform/graphics/scenegraphics/services.hpp"

namespace sg {

class VX_EXPORT CanvasWidget : public QWidget {
 public:
  // The scene must outlive the widget. Raises "Vexor:graphics:noClient" unless a drawing module is loaded.
  explicit CanvasWidget(gui_objects::scene_server::SceneServerProxy& scene, QWidget* parent = nullptr);

  GLServices::SceneGraphicsSceneServer& server() { return *server_; }
  GLEESceneServerPeerInterface& peer() { return *peer_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct ServerDeleter {
    void operator()(GLServices::SceneGraphicsSceneServer* server) const;
  };

  void answerSignals();
  void hover(long long item);

  std::unique_ptr<GLServices::SceneGraphicsSceneServer, ServerDeleter> server_;
  GLEESceneServerPeerInterface* peer_;
  bool enterExitEnabled_ = false;
  long long hovered_ = 0;
};

}  // namespace sg
