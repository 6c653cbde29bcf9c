/*
 * Decides whether a plug-in takes a file. Reading asks the derived class's findFault first and
 * uses the extension only to choose the exception, so a readable file with an odd name passes.
 * Writing goes by the extension and the folder, and opens nothing.
 */
#include "platform/media/audio/plugins/listed_formats.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/foundation/filesystem.hpp"

namespace audio::file::plugin {
namespace {

bool hasListedExtension(std::u16string const& fileName, std::vector<FormatInfo> const& formats) {
  fl::filesystem::basic_path path;
  path.set_path_name(fileName);
  FormatInfo const format(fl::i18n::to_string(path.extension()));
  // FormatInfo's equality ignores case, so WAV finds wav.
  return std::find(formats.begin(), formats.end(), format) != formats.end();
}

// An absolute path is never mistaken for a URL or for the standard input.
std::filesystem::path absolutePath(std::u16string const& fileName) {
  // On failure the path comes back empty, and the callers' file and folder checks then refuse it.
  std::error_code ignored;
  return std::filesystem::absolute(fl::filesystem::make_path(fileName), ignored);
}

}  // namespace

ListedFormats::ListedFormats(PluginPriority priority, Extensions readable, Extensions writeable)
    : priority_(priority),
      readable_(readable.begin(), readable.end()),
      writeable_(writeable.begin(), writeable.end()) {}

void ListedFormats::checkRead(std::u16string const& fileName) const {
  std::filesystem::path const path = absolutePath(fileName);
  // A folder or a device is refused here too, before any codec opens it.
  if (std::error_code ignored; !is_regular_file(path, ignored)) {
    throw Exception("FileNotFound", "There is no file " + fl::i18n::to_string(fileName) + '.');
  }
  std::string const fault = findFault(path);
  if (fault.empty()) return;
  // A faulty notes.txt is thus unsupported, while a faulty song.wav is invalid.
  if (!hasListedExtension(fileName, readable_)) throw ReadNotSupportedException();
  throw Exception("InvalidFile", "Cannot read " + fl::i18n::to_string(fileName) + ": " + fault);
}

void ListedFormats::checkWrite(std::u16string const& fileName) const {
  if (!hasListedExtension(fileName, writeable_)) throw WriteNotSupportedException();
  std::filesystem::path const folder = absolutePath(fileName).parent_path();
  if (std::error_code ignored; !is_directory(folder, ignored)) {
    throw Exception("FolderNotFound", "There is no folder " + folder.native() + '.');
  }
}

}  // namespace audio::file::plugin
