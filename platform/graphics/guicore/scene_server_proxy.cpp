/*
 * Gives commands and scene proxies their shared defaults.
 */
#include "platform/graphics/guicore/scene_server_proxy.hpp"

#include <memory>

sg::Command::~Command() = default;

namespace gui_objects::scene_server {

SceneServerProxy::~SceneServerProxy() = default;

void SceneServerProxy::executeCommand(int, sg::Command* command) {
  // The owner deletes the command even if execute throws, and null is skipped.
  if (std::unique_ptr<sg::Command> const owned{command}) owned->execute();
}

}  // namespace gui_objects::scene_server
