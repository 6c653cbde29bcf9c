// Turns a text into the files that it stands for.
//
// The text is an IRI or a local path. It names a file, or a folder, which stands for the files directly
// inside it, or, by '*' in its last component, several of those. A bare name is also looked for on the search
// path.

#pragma once

#include <vector>

#include "platform/storage/files.hpp"
#include "storefs/fileutils/iri.hpp"

namespace storefs::fileutils {

struct VX_EXPORT FileOrFolderNotFoundException : std::exception {
  char const* what() const noexcept override { return "File or folder was not found."; }
};

struct VX_EXPORT EmptyFolderException : std::exception {
  char const* what() const noexcept override { return "Folder found but was empty."; }
};

// Appends the files, sorted among themselves. Throws one of the above, or what the storage system throws.
VX_EXPORT void LookupPath(std::u16string const& text, std::vector<vfs::File>& files);

// Answers false in place of throwing a std::exception.
VX_EXPORT bool SafeLookupPath(std::u16string const& text, std::vector<vfs::File>& files);

}  // namespace storefs::fileutils
