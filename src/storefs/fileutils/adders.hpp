// The ways in which a lookup appends files to its result, and the wildcard matcher.

#pragma once

#include <vector>

#include "platform/storage/files.hpp"
#include "storefs/fileutils/iri.hpp"

namespace storefs::fileutils::detail {

using Files = std::vector<vfs::File>;
using MixedListing = vfs::FolderListing<std::variant<vfs::File, vfs::Folder>>;

void AddFiles(vfs::FolderListing<vfs::File> listing, Files& files);

// Appends the file if it exists, and answers whether it does.
bool AddFileWithCheck(vfs::File file, Files& files);

// Appends the files whose names match, and the files directly inside the folders whose names match.
void AddFilesOrFoldersWithPattern(MixedListing listing, Files& files, std::u16string const& pattern);

class VX_EXPORT FileOrFolderAdderWithWildcard {
 public:
  FileOrFolderAdderWithWildcard(Files& files, std::u16string const& pattern)
      : files_(&files), pattern_(&pattern) {}

  void operator()(vfs::File file) const;
  void operator()(vfs::Folder const& folder) const;

  // '*' stands for any run of units, and every other unit for itself. An empty pattern matches everything.
  static bool MatchPattern(char16_t const* name, char16_t const* pattern, bool caseSensitive);
  // For the name of a file or folder, in any case.
  static bool MatchPattern(vfs::Place const& place, std::u16string const& pattern);

 private:
  Files* files_;
  std::u16string const* pattern_;
};

}  // namespace storefs::fileutils::detail
