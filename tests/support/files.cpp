#include "tests/support/files.hpp"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace test {
namespace {

namespace fs = std::filesystem;

// The folders that are still there, each with the process that made it. A death test's child ends by
// `std::exit`, which runs no destructor of the test's own; so the folders are also removed at exit, but only
// by the process that made them: a forked child must leave its parent's alone.
class LiveFolders {
 public:
  static LiveFolders& get() {
    static LiveFolders* const folders = [] {
      auto* made = new LiveFolders;  // never destroyed, so that it outlives whatever removes at exit
      std::atexit([] { get().removeOurs(); });
      return made;
    }();
    return *folders;
  }

  void add(std::string const& path) {
    std::lock_guard const lock(mutex_);
    makers_[path] = getpid();
  }

  void remove(std::string const& path) {
    {
      std::lock_guard const lock(mutex_);
      makers_.erase(path);
    }
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }

 private:
  void removeOurs() {
    std::lock_guard const lock(mutex_);
    for (auto const& [path, maker] : makers_) {
      std::error_code ignored;
      if (maker == getpid()) fs::remove_all(path, ignored);
    }
    makers_.clear();
  }

  std::mutex mutex_;
  std::map<std::string, pid_t> makers_;
};

}  // namespace

TempFolder::TempFolder() : path_(fs::canonical(fs::temp_directory_path()) / "vexor-XXXXXX") {
  if (!mkdtemp(path_.data())) throw std::runtime_error("Cannot create " + path_);
  LiveFolders::get().add(path_);
}

TempFolder::~TempFolder() { LiveFolders::get().remove(path_); }

std::string TempFolder::write(std::string const& relative, std::string_view bytes) const {
  fs::path const path = *this / relative;
  fs::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  if (!(file << bytes).flush()) throw std::runtime_error("Cannot write " + path.string());
  return path;
}

std::string readFile(std::string const& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("Cannot read " + path);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace test
