/*
 * Resolves a text to an IRI, chooses a strategy by whether the last component holds '*', and
 * appends what that finds to the caller's vector. LookupPath tries the text as an IRI first and as
 * a local path only if it does not parse. A strategy may add nothing without an error, so
 * LookupPath compares the count before and after, throws if it did not grow, and otherwise sorts
 * the new files.
 */
#include "storefs/fileutils/lookup.hpp"

#include <algorithm>

#include "platform/foundation/filesystem.hpp"
#include "platform/storage/path_resolver.hpp"
#include "storefs/fileutils/adders.hpp"
#include "storefs/storageutils/storage.hpp"

namespace storefs::fileutils {
namespace detail {
namespace {

using vfs::AbsoluteIRI;
using vfs::StorageSystemReference;

class InputPath {
 public:
  InputPath(AbsoluteIRI iri, StorageSystemReference system)
      : iri_(std::move(iri)), system_(std::move(system)) {}
  virtual ~InputPath() = default;
  virtual void doLookupAndListFiles(Files& files, bool allowNameSearch) const = 0;

 protected:
  AbsoluteIRI iri_;
  StorageSystemReference system_;
};

class VFSPath final : public InputPath {
 public:
  using InputPath::InputPath;

  void doLookupAndListFiles(Files& files, bool allowNameSearch) const override {
    if (auto listing = listAsFolder()) {
      // An empty listing means that the folder exists, while no listing means no folder. The throw
      // stands outside listAsFolder, whose catch would turn it into "no folder".
      if (listing->empty()) throw EmptyFolderException();
      AddFiles(std::move(*listing), files);
    } else if (!AddFileWithCheck(vfs::File(iri_, system_), files) && allowNameSearch) {
      addFromSearchPath(files);
    }
  }

 private:
  // A failure counts as "no folder". If it is not about folders, the test for a file meets it again.
  std::optional<vfs::FolderListing<vfs::File>> listAsFolder() const {
    try {
      vfs::Folder const folder(iri_, system_);
      return folder.folderExists() ? std::optional(folder.listFiles()) : std::nullopt;
    } catch (std::exception const&) {
      return std::nullopt;
    }
  }

  void addFromSearchPath(Files& files) const {
    char found[PATH_MAX];
    if (!svFindFirstFileName(fl::filesystem::make_path(iri_.getName()).c_str(), false, found)) return;
    files.emplace_back(iri::FromLocalPath(fl::filesystem::codecvt_filesystem_to_ustring(true).convert(found)),
                       system_);
  }
};

class VFSPathWithWildcardMatching final : public InputPath {
 public:
  using InputPath::InputPath;

  void doLookupAndListFiles(Files& files, bool) const override {
    AddFilesOrFoldersWithPattern(listParent(), files, iri_.getName());
  }

 private:
  MixedListing listParent() const {
    // A parent that cannot be listed gives no entries, so the pattern adds nothing and LookupPath
    // reports that nothing was found.
    try {
      return vfs::Folder(iri_.getParent(), system_).listAll();
    } catch (...) {
      return {};
    }
  }
};

void LookupPathImpl(AbsoluteIRI iri, Files& files, bool allowNameSearch) {
  bool const hasWildcard = iri.getName().find(u'*') != std::u16string::npos;
  StorageSystemReference const system = storageutils::GetStorageSystem();
  if (hasWildcard) {
    VFSPathWithWildcardMatching(std::move(iri), system).doLookupAndListFiles(files, allowNameSearch);
  } else {
    VFSPath(std::move(iri), system).doLookupAndListFiles(files, allowNameSearch);
  }
}

}  // namespace
}  // namespace detail

void LookupPath(std::u16string const& text, std::vector<vfs::File>& files) {
  auto const startCount = std::ssize(files);
  if (auto parsed = iri::TryParse(text)) {
    detail::LookupPathImpl(std::move(*parsed), files, false);
  } else {
    // The slash is looked for in the original text, since the path has been made absolute in the
    // IRI: "run.dat" may be searched for by name, "sub/run.dat" may not.
    detail::LookupPathImpl(iri::FromLocalPath(text), files, text.find(u'/') == text.npos);
  }
  if (std::ssize(files) == startCount) throw FileOrFolderNotFoundException();
  // Files that the caller already had keep their places: with three before and two added, only the
  // last two are sorted.
  std::sort(files.begin() + startCount, files.end());
}

bool SafeLookupPath(std::u16string const& text, std::vector<vfs::File>& files) {
  try {
    LookupPath(text, files);
    return true;
  } catch (std::exception const&) {
    return false;
  }
}

}  // namespace storefs::fileutils
