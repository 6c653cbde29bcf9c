// Completing the local paths that users type. Any thread may use these.

#pragma once

#include <climits>
#include <string>
#include <vector>

#include "platform/foundation/export.hpp"

// Replaces a first component "~" or "~user" by that home folder. An unknown user's name stays as it is.
VX_EXPORT std::u16string mpTildeExpansion(std::u16string const& path);

struct VX_EXPORT PathNameResolver {
  // Removes "." components, repeated separators and each ".." with the component before it. It looks only at
  // the text, and so does not follow links.
  static void fixDotsAndSlashes(std::u16string& path);
  // The root keeps its separator.
  static void ensureNoTrailingSlash(std::u16string& path);
};

// The folders in which svFindFirstFileName looks, in order. There are none at first.
VX_EXPORT void svSetSearchPath(std::vector<std::string> folders);

// Looks for a file of that name on the search path. Only if it answers true does `found` get the file's path.
// The flag has no effect.
VX_EXPORT bool svFindFirstFileName(char const* name, bool, char (&found)[PATH_MAX]);
