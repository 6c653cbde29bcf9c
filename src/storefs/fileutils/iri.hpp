// Between local paths, texts and IRIs. Nothing here has state.

#pragma once

#include <optional>

#include "platform/storage/iri.hpp"

namespace storefs {

namespace vfs = foundation::storage::vfs;

namespace fileutils::iri {

inline constexpr std::u16string_view kFileScheme = u"file";

// The IRI of scheme "file" for a path that is absolute, relative to the current folder, or starts with a
// tilde.
VX_EXPORT vfs::AbsoluteIRI FromLocalPath(std::u16string const& localPath);

// Also normalises the path. It stays relative if there is no current folder.
VX_EXPORT void MakeAbsolutePath(std::u16string& path);

// Nothing if the text is no IRI.
std::optional<vfs::AbsoluteIRI> TryParse(std::u16string const& text);

bool IsLocal(vfs::AbsoluteIRI const& iri);

}  // namespace fileutils::iri
}  // namespace storefs
