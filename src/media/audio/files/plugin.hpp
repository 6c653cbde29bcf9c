// One audio-file plug-in library, loaded for as long as the object lives.

#pragma once

#include <memory>
#include <string>

#include "platform/media/audio/plugin_info.hpp"
#include "platform/media/audio/plugin_loader.hpp"

namespace audio::file {

class VX_EXPORT Plugin {
 public:
  // A library that does not load, has no factory, or whose factory throws or answers null, is a failed load.
  explicit Plugin(std::string path);

  bool loadFailed() const { return !info_; }
  std::string getPath() const { return path_; }
  // Null after a failed load.
  PluginInfo const* getInfo() const { return info_.get(); }

 private:
  std::string path_;
  std::unique_ptr<tamutil::PluginLoader> loader_;
  std::unique_ptr<PluginInfo> info_;  // Its code lies in the library, so it goes before the loader.
};

}  // namespace audio::file
