/*
 * Makes scene servers together with their viewers, takes them apart again, and wraps a viewer for
 * the interpreter's side.
 */
#include "graphics/client_service.hpp"

#include <utility>

#include "graphics/scene_server.hpp"
#include "platform/arrays/matrix.hpp"
#include "platform/objects/object_arrays.hpp"

namespace GLEE_MI {

using GLServices::SceneGraphicsSceneServer;

bool SceneGraphicsClientService::isValidItem(long long item) { return item != 0; }

SceneGraphicsSceneServer* SceneGraphicsClientService::createSceneServer() {
  // The server stays owned until its viewer exists, so an exception from createViewerInstance
  // frees it. After release the caller must hand it to destroySceneServer.
  auto server = std::make_unique<SGSceneServer>();
  server->createViewerInstance();
  return server.release();
}

void SceneGraphicsClientService::destroySceneServer(SceneGraphicsSceneServer* server) {
  // The viewer goes first, while its server is still alive; a null server is ignored.
  if (std::unique_ptr<SceneGraphicsSceneServer> const owned{server}) owned->destroyViewerInstance();
}

void SceneGraphicsClientService::disposeCommand(sg::Command*& command) {
  // The caller's pointer is null before the delete runs, so a repeated call does nothing.
  delete std::exchange(command, nullptr);
}

qxArray* SceneGraphicsClientService::getViewerInterfaceForServer(SceneGraphicsSceneServer* server) {
  vcos::COSInterface* const viewer = server ? server->getViewerInstance() : nullptr;
  if (!viewer) return nullptr;
  matrix::unique_array array = matrix::adopt(vcos::omCreateVCOSOpaqueMatrix(1, 1));
  vcos::omSetArrayElement(array.get(), 0, viewer);
  return matrix::to_vexor(std::move(array));
}

}  // namespace GLEE_MI
