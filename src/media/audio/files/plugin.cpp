#include "media/audio/files/plugin.hpp"

#include <utility>

namespace audio::file {

Plugin::Plugin(std::string path) : path_(std::move(path)) {
  try {
    loader_ = std::make_unique<tamutil::PluginLoader>(path_, "createPluginInfo");
    info_.reset(loader_->create<PluginInfo>());
  } catch (...) {
    // One broken library must not keep the others from being used; loadFailed tells.
  }
}

}  // namespace audio::file
