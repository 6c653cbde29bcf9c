/*
 * Checks that a temporary folder goes away with its contents on destruction and when its own
 * process exits, but survives the exit of a forked child. The two death tests choose different
 * styles because one needs a child that makes its own folders and the other a child that inherits
 * its parent's record of them.
 */
#include "tests/support/files.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace test {
namespace {

namespace fs = std::filesystem;

// Points the temporary folder elsewhere for as long as it lives.
class TemporaryFolderAt {
 public:
  explicit TemporaryFolderAt(std::string const& path) {
    // Copied, because the pointer from getenv may not stay valid once the variable is set anew.
    if (char const* old = std::getenv("TMPDIR")) old_ = old;
    setenv("TMPDIR", path.c_str(), 1);
  }
  // A variable that was unset is removed again, not left empty.
  ~TemporaryFolderAt() { old_ ? setenv("TMPDIR", old_->c_str(), 1) : unsetenv("TMPDIR"); }
  TemporaryFolderAt(TemporaryFolderAt const&) = delete;
  TemporaryFolderAt& operator=(TemporaryFolderAt const&) = delete;

 private:
  std::optional<std::string> old_;
};

// The child runs the test again from its start, so its folders lie inside the parent's.
TEST(TempFolderDeathTest, IsRemovedWhenAThreadsafeChildExits) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempFolder const outer;
  // Declared after the outer folder, so the variable is restored before the folder it names is
  // removed.
  TemporaryFolderAt const inside(outer.path());
  auto const makeAndExit = [] {
    TempFolder const folder;
    folder.write("a/b", "bytes");
    // The exit skips the folder's destructor, leaving its removal to the exit handler. The status
    // tells the parent whether the file had been there.
    std::exit(fs::exists(folder / "a/b") ? 0 : 1);
  };
  EXPECT_EXIT(makeAndExit(), testing::ExitedWithCode(0), "");
  EXPECT_TRUE(fs::is_empty(outer.path()));
}

TEST(TempFolderDeathTest, OutlivesAForkedChildThatExits) {
  GTEST_FLAG_SET(death_test_style, "fast");
  TempFolder const folder;
  folder.write("kept", "bytes");
  // The forked child holds a copy of the record with the parent's process number, so its exit
  // handler must pass this folder over.
  EXPECT_EXIT(std::exit(0), testing::ExitedWithCode(0), "");
  EXPECT_EQ(readFile(folder / "kept"), "bytes");
}

TEST(TempFolder, IsRemovedWithWhatItHolds) {
  std::string path;
  {
    TempFolder const folder;
    path = folder.write("a/b/c", "bytes");
    EXPECT_EQ(readFile(path), "bytes");
    path = folder.path();
  }
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace test
