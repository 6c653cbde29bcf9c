// The failures of the plug-in manager itself. Each has a name, by which callers tell them apart, and a text.

#pragma once

#include <stdexcept>
#include <string>

#include "platform/foundation/export.hpp"

namespace audio::file::pluginmanager {

class VX_EXPORT Exception : public std::runtime_error {
 public:
  Exception(std::string name, std::string const& text);

  char const* name() const { return name_.c_str(); }

 private:
  std::string name_;
};

// "PluginDirNotFound"; the text is the directory.
class VX_EXPORT PluginDirNotFoundException : public Exception {
 public:
  explicit PluginDirNotFoundException(std::string const& directory);
};

// "PluginsNotFound"; the text is empty.
class VX_EXPORT PluginsNotFoundException : public Exception {
 public:
  PluginsNotFoundException();
};

// "PluginTypeNotLoaded"; the text is one of PluginManager's two plug-in types.
class VX_EXPORT PluginTypeNotLoadedException : public Exception {
 public:
  explicit PluginTypeNotLoadedException(std::string const& type);
};

}  // namespace audio::file::pluginmanager
