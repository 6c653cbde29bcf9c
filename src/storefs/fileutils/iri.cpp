/*
 * Turns local paths and texts into IRIs. FromLocalPath has MakeAbsolutePath rework a copy of the
 * path in place and then builds the IRI from its parts, while TryParse takes the text as it stands
 * and turns a parse exception into an empty result.
 */
#include "storefs/fileutils/iri.hpp"

#include "platform/foundation/filesystem.hpp"
#include "platform/storage/path_resolver.hpp"
#include "storefs/strutils.hpp"

namespace storefs::fileutils::iri {

namespace fs = fl::filesystem;

void MakeAbsolutePath(std::u16string& path) {
  fs::basic_path native(true);
  // The tilde is expanded before the test for an absolute path; otherwise "~/data" would count as
  // relative and be appended to the current folder.
  native.set_path_name(mpTildeExpansion(path));
  path = native.path_name();
  if (!fs::detail::is_absolute(path)) {
    try {
      std::u16string absolute = fs::detail::make_native_form(fs::get_current_path(), true);
      fs::detail::concatenate_pathname(absolute, path, true);
      path = std::move(absolute);
    } catch (...) {
      // No IRI can be made of a relative path, so the failure shows there.
    }
  }
  PathNameResolver::fixDotsAndSlashes(path);
  PathNameResolver::ensureNoTrailingSlash(path);
}

vfs::AbsoluteIRI FromLocalPath(std::u16string const& localPath) {
  std::u16string path = localPath;
  MakeAbsolutePath(path);

  foundation::network::IRIArgs args;
  args.setScheme(kFileScheme);
  args.setHost(u"");
  args.setPath(path);
  return vfs::AbsoluteIRI(foundation::network::IRI(args).toString());
}

std::optional<vfs::AbsoluteIRI> TryParse(std::u16string const& text) {
  try {
    return vfs::AbsoluteIRI(text);
  } catch (std::exception const&) {
    return std::nullopt;
  }
}

bool IsLocal(vfs::AbsoluteIRI const& iri) { return strutils::IsEqualCI(iri.getScheme(), kFileScheme); }

}  // namespace storefs::fileutils::iri
