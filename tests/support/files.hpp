// Temporary folders and whole files.

#pragma once

#include <string>
#include <string_view>

namespace test {

// A new, empty folder, which is removed with all that it holds: when it is destroyed, or when the process
// that made it ends by `exit`, as a death test's child does.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(TempFolder const&) = delete;
  TempFolder& operator=(TempFolder const&) = delete;

  std::string const& path() const { return path_; }
  std::string operator/(std::string const& relative) const { return path_ + '/' + relative; }

  // Writes a file, and the folders above it, and answers its path.
  std::string write(std::string const& relative, std::string_view bytes) const;

 private:
  std::string path_;
};

std::string readFile(std::string const& path);

}  // namespace test
