/*
 * Loads the plug-ins of one directory and finds the one that takes a given file. The constructor
 * splits the libraries into usable and failed ones and sorts the usable ones; neither list changes
 * afterwards. A lookup runs one check on each usable plug-in in turn, and the first check that
 * returns without throwing decides. When all of them throw, the kept rejections go to
 * throwIfNoPluginFound, which picks the one exception the caller sees.
 */
#include "media/audio/files/plugin_manager.hpp"

#include <algorithm>
#include <boost/make_shared.hpp>
#include <filesystem>

#include "platform/foundation/filesystem.hpp"
#include "platform/foundation/installation.hpp"

namespace audio::file {
namespace {

std::vector<std::string> librariesIn(std::string const& directory) {
  // The system would cut the name short at a null character, and load the code of another directory.
  if (directory.find('\0') != directory.npos) throw pluginmanager::PluginDirNotFoundException(directory);
  // The try spans the whole loop, because opening the directory, stepping to the next entry and
  // asking for an entry's type can each throw. A failure halfway drops the paths found so far.
  try {
    std::vector<std::string> paths;
    for (auto const& entry : std::filesystem::directory_iterator(directory)) {
      std::string const& path = entry.path().native();
      // is_regular_file follows symbolic links, so a link to a library counts, while a directory
      // with such a name does not. Subdirectories are not searched.
      if (entry.is_regular_file() && path.ends_with(fl::kSharedLibrarySuffix)) paths.push_back(path);
    }
    return paths;
  } catch (std::filesystem::filesystem_error const&) {
    throw pluginmanager::PluginDirNotFoundException(directory);
  }
}

bool isPlatformSpecific(PluginPriority priority) {
  return priority == PLATFORM_SPECIFIC || priority == PLATFORM_SPECIFIC_FALLBACK;
}

}  // namespace

char const* const PluginManager::PLUGIN_TYPE_CROSS_PFORM = "CrossPlatform";
char const* const PluginManager::PLUGIN_TYPE_PFORM_SPECIFIC = "PlatformSpecific";

PluginManager::PluginManager(std::string const& directory) {
  for (std::string const& path : librariesIn(directory)) {
    // A failed load does not throw here, so the loop goes on. Whatever lands in plugins_ has a
    // non-null getInfo, which the other methods dereference without a check.
    auto const plugin = boost::make_shared<Plugin>(path);
    (plugin->loadFailed() ? failedPlugins_ : plugins_).push_back(plugin);
  }
  if (plugins_.empty()) throw pluginmanager::PluginsNotFoundException();
  // Smaller priority values come first. The sort is not stable and the directory has no fixed
  // order, so nothing may rely on the order of plug-ins with equal priority.
  std::sort(plugins_.begin(), plugins_.end(), lowerPriorityThan);
}

PluginManager::~PluginManager() = default;

// Check is a member of PluginInfo that reports refusal by throwing; NotSupported is the exception
// that means the plug-in does not handle this kind of file. An exception that is neither this nor
// a plugin::Exception ends the search and reaches the caller.
template <class NotSupported>
std::string PluginManager::findPlugin(Check check, std::u16string const& fileName) const {
  Rejections rejections;
  for (PluginPtr const& candidate : plugins_) {
    try {
      (candidate->getInfo()->*check)(fileName);
      return candidate->getPath();
    } catch (NotSupported const&) {
      // Not this plug-in's kind of file, which says nothing about what is wrong with it.
    } catch (plugin::Exception const& rejection) {
      // Keeps the plug-in with its exception, since the choice of the failure to report depends on
      // which formats that plug-in reads.
      rejections.emplace_back(candidate, rejection);
    }
  }
  // Never returns, so this path needs no return value.
  throwIfNoPluginFound(rejections, fileName);
}

std::string PluginManager::getPluginForRead(std::u16string const& fileName) const {
  return findPlugin<plugin::ReadNotSupportedException>(&PluginInfo::checkRead, fileName);
}

std::string PluginManager::getPluginForWrite(std::u16string const& fileName) const {
  return findPlugin<plugin::WriteNotSupportedException>(&PluginInfo::checkWrite, fileName);
}

std::vector<FormatInfo> PluginManager::listTypes(Formats formats) const {
  std::vector<FormatInfo> types;
  for (PluginPtr const& plugin : plugins_) {
    std::vector<FormatInfo> const own = (plugin->getInfo()->*formats)();
    types.insert(types.end(), own.begin(), own.end());
  }
  // std::unique compares neighbours only, so the sort must come first. Bytes order capitals before
  // small letters: WAV, mp3, wav keeps both spellings, while WAV, wav without mp3 between them
  // shrinks to WAV.
  std::sort(types.begin(), types.end());
  types.erase(std::unique(types.begin(), types.end()), types.end());
  return types;
}

std::vector<FormatInfo> PluginManager::getReadableFileTypes() const {
  return listTypes(&PluginInfo::getReadableFormats);
}

std::vector<FormatInfo> PluginManager::getWriteableFileTypes() const {
  return listTypes(&PluginInfo::getWriteableFormats);
}

bool PluginManager::lowerPriorityThan(PluginPtr const& a, PluginPtr const& b) {
  return a->getInfo()->getPriority() < b->getInfo()->getPriority();
}

bool PluginManager::isCrossPlatformPlugin(PluginPtr const& plugin) {
  return plugin->getInfo()->getPriority() == CROSS_PLATFORM;
}

bool PluginManager::isPlatformSpecificPlugin(PluginPtr const& plugin) {
  return isPlatformSpecific(plugin->getInfo()->getPriority());
}

bool PluginManager::fileFormatSupported(std::u16string const& fileName,
                                        std::vector<FormatInfo> const& types) const {
  fl::filesystem::basic_path path;
  path.set_path_name(fileName);
  std::string const extension = fl::i18n::to_string(path.extension());
  // A name without an extension matches nothing, whatever the list holds.
  return !extension.empty() && std::find(types.begin(), types.end(), FormatInfo(extension)) != types.end();
}

void PluginManager::throwIfNoPluginFound(Rejections const& rejections, std::u16string const& fileName) const {
  // Searches from the back. If A, B and C rejected song.wav in that order and only A and B read
  // wav, B's exception is thrown. Lookups for writing end here too and are also judged by the
  // readable formats.
  auto const byExpert = std::find_if(rejections.rbegin(), rejections.rend(), [&](auto const& rejection) {
    return fileFormatSupported(fileName, rejection.first->getInfo()->getReadableFormats());
  });
  if (byExpert != rejections.rend()) throw byExpert->second;

  throwIfPluginTypeLoadFailed(CROSS_PLATFORM);
  throwIfPluginTypeLoadFailed(PLATFORM_SPECIFIC);
  if (!rejections.empty()) throw rejections.back().second;
  throw plugin::Exception("FileTypeNotSupported",
                          "The file " + fl::i18n::to_string(fileName) + " is not supported.");
}

void PluginManager::throwIfPluginTypeLoadFailed(PluginPriority priority) const {
  if (priority == CROSS_PLATFORM && std::none_of(plugins_.begin(), plugins_.end(), isCrossPlatformPlugin)) {
    throw pluginmanager::PluginTypeNotLoadedException(PLUGIN_TYPE_CROSS_PFORM);
  }
  // A fallback plug-in counts as platform-specific, so a single one is enough to prevent this
  // exception.
  if (isPlatformSpecific(priority) &&
      std::none_of(plugins_.begin(), plugins_.end(), isPlatformSpecificPlugin)) {
    throw pluginmanager::PluginTypeNotLoadedException(PLUGIN_TYPE_PFORM_SPECIFIC);
  }
}

}  // namespace audio::file
