// The service from which the graphics system gets scene servers that draw with Qt. It has no state, so any
// instance may destroy a server that another one made.

#pragma once

#include "platform/graphics/scenegraphics/services.hpp"

namespace GLEE_MI {

class SceneGraphicsClientService final : public GLServices::SceneGraphicsClient {
 public:
  bool isValidItem(long long item) override;
  GLServices::SceneGraphicsSceneServer* createSceneServer() override;
  void destroySceneServer(GLServices::SceneGraphicsSceneServer* server) override;
  void disposeCommand(sg::Command*& command) override;
  qxArray* getViewerInterfaceForServer(GLServices::SceneGraphicsSceneServer* server) override;
};

}  // namespace GLEE_MI
