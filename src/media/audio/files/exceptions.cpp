#include "media/audio/files/exceptions.hpp"

#include <utility>

namespace audio::file::pluginmanager {

Exception::Exception(std::string name, std::string const& text)
    : std::runtime_error(text), name_(std::move(name)) {}

PluginDirNotFoundException::PluginDirNotFoundException(std::string const& directory)
    : Exception("PluginDirNotFound", directory) {}

PluginsNotFoundException::PluginsNotFoundException() : Exception("PluginsNotFound", "") {}

PluginTypeNotLoadedException::PluginTypeNotLoadedException(std::string const& type)
    : Exception("PluginTypeNotLoaded", type) {}

}  // namespace audio::file::pluginmanager
