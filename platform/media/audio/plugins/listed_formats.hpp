// What the host's own plug-ins share: fixed lists of types, and the checks that need no codec. A file is
// written by its extension and read by its contents.

#pragma once

#include <initializer_list>

#include "platform/media/audio/plugin_info.hpp"

namespace audio::file::plugin {

class ListedFormats : public PluginInfo {
 public:
  using Extensions = std::initializer_list<char const*>;

  ListedFormats(PluginPriority priority, Extensions readable, Extensions writeable);

  PluginPriority getPriority() const final { return priority_; }
  // Throws "FileNotFound" or "InvalidFile". A file that does not open and has an unlisted extension is merely
  // not supported.
  void checkRead(std::u16string const& fileName) const final;
  // Throws "FolderNotFound".
  void checkWrite(std::u16string const& fileName) const final;
  std::vector<FormatInfo> getReadableFormats() const final { return readable_; }
  std::vector<FormatInfo> getWriteableFormats() const final { return writeable_; }

 private:
  // Opens the regular file at this absolute path. Answers why it cannot be read, or an empty text if it can.
  virtual std::string findFault(std::string const& path) const = 0;

  PluginPriority priority_;
  std::vector<FormatInfo> readable_;
  std::vector<FormatInfo> writeable_;
};

}  // namespace audio::file::plugin
