// What an audio-file plug-in library exports: a factory for an object that says which files it deals with.

#pragma once

#include <string>
#include <vector>

#include "platform/foundation/export.hpp"
#include "platform/media/audio/format_info.hpp"
#include "platform/media/audio/plugin_exceptions.hpp"

namespace audio::file {

// Plug-ins with lower values are tried first.
enum PluginPriority : int {
  CROSS_PLATFORM = 0,
  PLATFORM_SPECIFIC = 1,
  PLATFORM_SPECIFIC_FALLBACK = 2,
};

class VX_EXPORT PluginInfo {
 public:
  virtual PluginPriority getPriority() const = 0;

  // These return if the plug-in takes the file, and throw a plugin::Exception if not. They change no file.
  virtual void checkRead(std::u16string const& fileName) const = 0;
  virtual void checkWrite(std::u16string const& fileName) const = 0;

  virtual std::vector<FormatInfo> getReadableFormats() const = 0;
  virtual std::vector<FormatInfo> getWriteableFormats() const = 0;

  virtual ~PluginInfo();
};

}  // namespace audio::file

// Each plug-in library defines this. The caller deletes the object before it unloads the library.
extern "C" VX_EXPORT audio::file::PluginInfo* createPluginInfo();
