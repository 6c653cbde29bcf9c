// Loads the audio-file plug-ins of a directory, and says which of them reads or writes a file.
//
// The plug-ins are asked in the order of their priority, and the first that takes the file is chosen. The
// file's extension only decides which failure is reported when none does. A manager never reloads, and has no
// lock.

#pragma once

#include <boost/core/noncopyable.hpp>
#include <boost/shared_ptr.hpp>
#include <string>
#include <utility>
#include <vector>

#include "media/audio/files/exceptions.hpp"
#include "media/audio/files/plugin.hpp"

namespace audio::file {

class VX_EXPORT PluginManager : private boost::noncopyable {
 public:
  using PluginPtr = boost::shared_ptr<Plugin>;
  using Rejections = std::vector<std::pair<PluginPtr, plugin::Exception>>;

  static char const* const PLUGIN_TYPE_CROSS_PFORM;
  static char const* const PLUGIN_TYPE_PFORM_SPECIFIC;

  // Loads the directory's files that have the suffix of shared libraries. Throws PluginDirNotFoundException,
  // or PluginsNotFoundException if none of them loads.
  explicit PluginManager(std::string const& directory);
  virtual ~PluginManager();

  // The path of the chosen library. If there is none, these throw as throwIfNoPluginFound does.
  std::string getPluginForRead(std::u16string const& fileName) const;
  std::string getPluginForWrite(std::u16string const& fileName) const;

  // Sorted by bytes. Of neighbours that differ at most in case, only the first stays.
  std::vector<FormatInfo> getReadableFileTypes() const;
  std::vector<FormatInfo> getWriteableFileTypes() const;

  static bool lowerPriorityThan(PluginPtr const& a, PluginPtr const& b);
  static bool isCrossPlatformPlugin(PluginPtr const& plugin);
  static bool isPlatformSpecificPlugin(PluginPtr const& plugin);

  // Whether the file's extension, in any case, is among the types.
  bool fileFormatSupported(std::u16string const& fileName, std::vector<FormatInfo> const& types) const;

  // Throws the most telling failure: the last rejection by a plug-in that reads files with this extension;
  // else that a type of plug-in is missing; else the last rejection; else "FileTypeNotSupported".
  [[noreturn]] void throwIfNoPluginFound(Rejections const& rejections, std::u16string const& fileName) const;

  // Throws PluginTypeNotLoadedException if no plug-in of that priority's type is loaded.
  void throwIfPluginTypeLoadFailed(PluginPriority priority) const;

 private:
  using Check = void (PluginInfo::*)(std::u16string const&) const;
  using Formats = std::vector<FormatInfo> (PluginInfo::*)() const;

  template <class NotSupported>
  std::string findPlugin(Check check, std::u16string const& fileName) const;
  std::vector<FormatInfo> listTypes(Formats formats) const;

  std::vector<PluginPtr> plugins_;  // by priority
  std::vector<PluginPtr> failedPlugins_;
};

}  // namespace audio::file
