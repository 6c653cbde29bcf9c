/*
 * Opens a plug-in library and looks up its factory once.
 */
#include "platform/media/audio/plugin_loader.hpp"

#include "platform/foundation/exceptions.hpp"

namespace tamutil {

// library_ must stay declared before factory_, whose initialiser searches it.
PluginLoader::PluginLoader(std::string const& path, std::string const& factoryName)
    : library_(path), factory_(library_.find<void()>(factoryName)) {
  if (!factory_) {
    throw fl::except::HostError("Vexor:library:noFactory", path + " does not export " + factoryName + '.');
  }
}

}  // namespace tamutil
