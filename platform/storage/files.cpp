#include "platform/storage/files.hpp"

#include "platform/foundation/i18n.hpp"

namespace foundation::storage::vfs {

using provider::Kind;

bool File::fileExists() const { return getProvider()->stat(location_).kind == Kind::kFile; }

File::Attributes File::getAttributes() const {
  auto const [kind, size] = getProvider()->stat(location_);
  if (kind != Kind::kFile)
    throw std::runtime_error("There is no file " + fl::i18n::to_string(location_.toString()));
  return {size};
}

bool Folder::folderExists() const { return getProvider()->stat(location_).kind == Kind::kFolder; }

FolderListing<File> Folder::listFiles() const {
  FolderListing<File> files;
  for (auto const& [name, isFolder] : getProvider()->list(location_)) {
    if (!isFolder) files.emplace_back(location_.getChild(name), system_);
  }
  return files;
}

FolderListing<std::variant<File, Folder>> Folder::listAll() const {
  FolderListing<std::variant<File, Folder>> entries;
  for (auto const& [name, isFolder] : getProvider()->list(location_)) {
    if (isFolder) {
      entries.emplace_back(Folder(location_.getChild(name), system_));
    } else {
      entries.emplace_back(File(location_.getChild(name), system_));
    }
  }
  return entries;
}

}  // namespace foundation::storage::vfs
