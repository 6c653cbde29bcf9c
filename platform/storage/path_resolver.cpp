/*
 * Expands home folders, tidies paths as text and finds files in a list of folders. Tidying and
 * expansion work on the caller's string and share nothing. The search list is shared by the
 * process: it is replaced and read under one mutex, which a search holds until it ends.
 */
#include "platform/storage/path_resolver.hpp"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

#include "platform/foundation/filesystem.hpp"

namespace {

std::mutex searchPathMutex;
std::vector<std::string> searchPath;

// That of the process's own user, if the name is empty.
std::optional<std::string> homeFolder(std::string const& user) {
  // HOME counts only for an empty name, and only if it is set and not empty; otherwise the user
  // database decides.
  if (char const* const home = std::getenv("HOME"); home && *home && user.empty()) return home;
  passwd record{};
  passwd* found = nullptr;
  std::vector<char> texts(std::size_t{64} << 10);
  if (user.empty()) {
    getpwuid_r(getuid(), &record, texts.data(), texts.size(), &found);
  } else {
    getpwnam_r(user.c_str(), &record, texts.data(), texts.size(), &found);
  }
  // pw_dir points into texts, so it is copied before that buffer goes. A failed lookup leaves
  // found null.
  return found ? std::optional<std::string>(found->pw_dir) : std::nullopt;
}

}  // namespace

std::u16string mpTildeExpansion(std::u16string const& path) {
  if (!path.starts_with(u'~')) return path;
  // In "~ann/x" the end is 4, the user "ann" and the rest "/x"; without a separator the end is the
  // size.
  std::size_t const end = std::min(path.find(u'/'), path.size());
  auto const home = homeFolder(fl::filesystem::make_path(path.data() + 1, end - 1));
  return home ? fl::i18n::to_ustring(*home) + path.substr(end) : path;
}

void PathNameResolver::fixDotsAndSlashes(std::u16string& path) {
  bool const absolute = fl::filesystem::detail::is_absolute(path);
  std::vector<std::u16string_view> kept;
  for (std::u16string_view rest = path; !rest.empty();) {
    auto const component = rest.substr(0, rest.find(u'/'));
    rest.remove_prefix(std::min(component.size() + 1, rest.size()));
    // A relative path keeps a ".." that has nothing to cancel: "a/../../b" becomes "../b". At the
    // root it is dropped: "/../b" becomes "/b".
    if (component == u".." && !kept.empty() && kept.back() != u"..") {
      kept.pop_back();
    } else if (!component.empty() && component != u"." && !(component == u".." && absolute)) {
      kept.push_back(component);
    }
  }

  // Built apart from path, because the kept components are views into it.
  std::u16string fixed = absolute ? u"/" : u"";
  for (auto const component : kept) fl::filesystem::detail::concatenate_pathname(fixed, component, true);
  path = std::move(fixed);
}

void PathNameResolver::ensureNoTrailingSlash(std::u16string& path) {
  while (path.size() > 1 && path.ends_with(u'/')) path.pop_back();
}

void svSetSearchPath(std::vector<std::string> folders) {
  std::lock_guard const lock(searchPathMutex);
  searchPath = std::move(folders);
}

bool svFindFirstFileName(char const* name, bool, char (&found)[PATH_MAX]) {
  std::lock_guard const lock(searchPathMutex);
  for (std::string const& folder : searchPath) {
    std::string const candidate = folder + '/' + name;
    std::error_code unreachable;
    // The size check leaves room for the final null. With an error code, a folder that cannot be
    // read is passed over instead of throwing.
    if (candidate.size() < PATH_MAX && std::filesystem::is_regular_file(candidate, unreachable)) {
      found[candidate.copy(found, candidate.size())] = '\0';
      return true;
    }
  }
  return false;
}
