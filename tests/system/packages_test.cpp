// The packages step as users without the rights to install meet it, with stand-ins for sudo and dpkg-query.

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/process.hpp"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// A clone that holds only the packages step, with a folder of stand-ins, bin/, that lies first on the PATH.
//
// The step runs in the clone, and reaches every file of it by a relative path: a user other than the one
// running the tests may not be allowed into the folders above.
class PackagesStep : public testing::Test {
 protected:
  PackagesStep() {
    using fs::perms;
    fs::permissions(clone(), perms::owner_all | perms::group_exec | perms::others_exec);
    for (char const* file : {"cmake/install_packages.sh", "cmake/packages.txt"})
      folder_.write(file, test::readFile(test::sourcePath(file)));
    folder_.write("sudo.log", "");
    fs::permissions(folder_ / "sudo.log", perms::owner_read | perms::owner_write | perms::group_read |
                                              perms::group_write | perms::others_read | perms::others_write);
  }

  void standIn(std::string const& name, std::string const& body) {
    std::string const path = folder_.write("bin/" + name, "#!/bin/sh\n" + body + "\n");
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  }

  // The step as `user` would run it: as root, it runs as that user; otherwise as the one running the tests.
  // The stand-ins are found by a relative PATH unless the step needs them in folders below the clone.
  test::ProgramResult run(uid_t user, std::string const& path = "bin:/usr/bin:/bin") {
    std::vector<std::string> command = {"sh", "-c", "cd \"$0\" && exec \"$@\"", clone()};
    if (geteuid() != user) {
      command.insert(command.end(), {"setpriv", "--reuid=" + std::to_string(user),
                                     "--regid=" + std::to_string(getpwuid(user)->pw_gid), "--clear-groups"});
    }
    command.insert(command.end(), {"env", "-i", "PATH=" + path, "bash", "cmake/install_packages.sh"});
    return test::runProgram(command);
  }

  std::string const& clone() const { return folder_.path(); }
  std::string sudoCalls() const { return test::readFile(folder_ / "sudo.log"); }

  test::TempFolder folder_;
};

// What a refused sudo prints itself, and then the one stop after it.
TEST_F(PackagesStep, WithoutSudoRightsStopsOnceAndNamesTheAdministratorsCommand) {
  struct Refusal {
    char const* what;
    std::string says;
  };
  uid_t const user = geteuid() == 0 ? kNobody : geteuid();
  std::string const name = getpwuid(user)->pw_name;
  Refusal const refusals[] = {
      {"not in the sudoers", name + " is not in the sudoers file."},
      {"password mistyped at each try", "sudo: 3 incorrect password attempts"},
  };
  standIn("dpkg-query", "exit 0");  // nothing is installed
  for (Refusal const& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    standIn("sudo", "echo \"$*\" >>sudo.log\necho '" + refusal.says + "' >&2\nexit 1");
    folder_.write("sudo.log", "");
    auto const result = run(user);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(sudoCalls(), "-v\n");  // asked once whether it may; apt-get never ran
    EXPECT_FALSE(fs::exists(clone() + "/build"));

    EXPECT_EQ(result.err,
              refusal.says +
                  "\n\nInstalling the packages needs root or sudo rights,\nand sudo did not grant them to " +
                  name +
                  ".\nAn administrator can install them as root, leaving this clone to you, with\n\n"
                  "    make -C " +
                  clone() + " packages\n\nThen run make again.\n");
    EXPECT_EQ(result.out.find("Installing:"), std::string::npos) << result.out;
  }
}

// Root, asked by a user to install the packages, leaves what it unpacks in the user's clone to the user.
TEST_F(PackagesStep, RootLeavesWhatItUnpacksToTheClonesOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can run the step in another user's clone";
  standIn("dpkg-query", "sed -E 's/\\s*#.*//; /^$/d; s/^/installed /' cmake/packages.txt");
  standIn("apt-get",
          "[ \"$*\" = '-qq -o APT::Sandbox::User=root download python3-scipy' ] && touch scipy.deb");
  standIn("dpkg-deb", "mkdir -p \"$3/usr/lib/python3/dist-packages/scipy\"");
  for (auto const& entry : fs::recursive_directory_iterator(clone()))
    ASSERT_EQ(chown(entry.path().c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(chown(clone().c_str(), kNobody, kNobody), 0);

  auto const result = run(0, clone() + "/bin:/usr/bin:/bin");
  EXPECT_EQ(result.status, 0) << result.err;
  ASSERT_TRUE(fs::is_directory(clone() + "/build/scipy/scipy")) << result.out << result.err;
  EXPECT_FALSE(fs::exists(clone() + "/build/scipy.part"));
  for (auto const& entry : fs::recursive_directory_iterator(clone() + "/build")) {
    struct stat status {};
    ASSERT_EQ(lstat(entry.path().c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kNobody) << entry.path();
  }
  struct stat build {};
  ASSERT_EQ(lstat((clone() + "/build").c_str(), &build), 0);
  EXPECT_EQ(build.st_uid, kNobody);
}

// Where the unpacking fails, what root made in the user's clone is the user's all the same.
TEST_F(PackagesStep, RootLeavesAFailedUnpackingToTheClonesOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can run the step in another user's clone";
  standIn("dpkg-query", "sed -E 's/\\s*#.*//; /^$/d; s/^/installed /' cmake/packages.txt");
  standIn("apt-get", "exit 100");
  for (auto const& entry : fs::recursive_directory_iterator(clone()))
    ASSERT_EQ(chown(entry.path().c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(chown(clone().c_str(), kNobody, kNobody), 0);

  auto const result = run(0, clone() + "/bin:/usr/bin:/bin");
  EXPECT_EQ(result.status, 1);
  EXPECT_TRUE(fs::is_empty(clone() + "/build"));
  struct stat build {};
  ASSERT_EQ(lstat((clone() + "/build").c_str(), &build), 0);
  EXPECT_EQ(build.st_uid, kNobody);
}

// A build/ that root made in the user's clone, as this step once did, is named rather than left to stop
// CMake.
TEST_F(PackagesStep, NamesABuildFolderThatTheUserCannotWrite) {
  uid_t const user = geteuid() == 0 ? kNobody : geteuid();
  standIn("dpkg-query", "sed -E 's/\\s*#.*//; /^$/d; s/^/installed /' cmake/packages.txt");
  fs::create_directories(clone() + "/build");
  fs::permissions(clone() + "/build", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read |
                                          fs::perms::others_exec);
  auto const result = run(user);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "make cannot write to build, which " + std::string(getpwuid(geteuid())->pw_name) +
                            " owns.\nIts owner or root can remove it with\n\n    rm -rf " + clone() +
                            "/build\n\nThen run make again.\n");
  EXPECT_TRUE(fs::is_empty(clone() + "/build"));
}

}  // namespace
