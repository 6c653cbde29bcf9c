#include "storefs/fileutils/adders.hpp"

#include <algorithm>
#include <iterator>

#include "platform/foundation/letter_case.hpp"

namespace storefs::fileutils::detail {

void AddFiles(vfs::FolderListing<vfs::File> listing, Files& files) {
  std::move(listing.begin(), listing.end(), std::back_inserter(files));
}

bool AddFileWithCheck(vfs::File file, Files& files) {
  if (!file.fileExists()) return false;
  files.push_back(std::move(file));
  return true;
}

void AddFilesOrFoldersWithPattern(MixedListing listing, Files& files, std::u16string const& pattern) {
  FileOrFolderAdderWithWildcard const adder(files, pattern);
  for (auto& entry : listing) std::visit(adder, std::move(entry));
}

void FileOrFolderAdderWithWildcard::operator()(vfs::File file) const {
  if (MatchPattern(file, *pattern_)) files_->push_back(std::move(file));
}

void FileOrFolderAdderWithWildcard::operator()(vfs::Folder const& folder) const {
  if (!MatchPattern(folder, *pattern_)) return;
  try {
    AddFiles(folder.listFiles(), *files_);
  } catch (...) {
    // A folder that cannot be listed adds nothing.
  }
}

bool FileOrFolderAdderWithWildcard::MatchPattern(vfs::Place const& place, std::u16string const& pattern) {
  vfs::AbsoluteIRI const& location = place.getLocation();
  return !location.getPath().empty() && MatchPattern(location.getName().c_str(), pattern.c_str(), false);
}

// After a mismatch only the latest star needs to take more of the name: whatever an earlier one could take,
// it can take too. So the time is not exponential in the number of stars.
bool FileOrFolderAdderWithWildcard::MatchPattern(char16_t const* name, char16_t const* pattern,
                                                 bool caseSensitive) {
  if (!pattern || !*pattern) return true;
  char16_t const* afterStar = nullptr;
  char16_t const* afterRun = nullptr;
  while (*name) {
    if (*pattern == u'*') {
      afterStar = ++pattern;
      afterRun = name;
    } else if (*pattern == *name || (!caseSensitive && tlu_tolower(*pattern) == tlu_tolower(*name))) {
      ++pattern;
      ++name;
    } else if (afterStar) {
      pattern = afterStar;
      name = ++afterRun;
    } else {
      return false;
    }
  }
  while (*pattern == u'*') ++pattern;
  return !*pattern;
}

}  // namespace storefs::fileutils::detail
