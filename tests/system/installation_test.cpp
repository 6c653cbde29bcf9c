/*
 * Installs the package into a temporary folder, configures and builds the consumer project against
 * that copy alone, and checks what the built program prints.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/installation.hpp"
#include "tests/support/files.hpp"
#include "tests/support/paths.hpp"
#include "tests/support/process.hpp"

namespace {

TEST(Installation, ServesAProjectThatFindsThePackage) {
  test::TempFolder const folder;
  std::vector<std::string> const steps[] = {
      {"cmake", "--install", svVexorRoot(), "--prefix", folder / "vexor"},
      {"cmake", "-G", "Ninja", "-S", test::sourcePath("tests/system/consumer"), "-B", folder / "build",
       "-DCMAKE_PREFIX_PATH=" + folder / "vexor"},
      {"cmake", "--build", folder / "build"},
  };
  // Each step works on what the one before it left, so the first failure ends the test.
  for (auto const& step : steps) {
    auto const result = test::runProgram(step);
    ASSERT_EQ(result.status, 0) << result.out << result.err;
  }
  EXPECT_TRUE(std::filesystem::exists(folder / "vexor/include/vexor/catalogs/parallelmsgs"));
  for (char const* inner : {"tests", "extensions", "tools"})
    EXPECT_FALSE(std::filesystem::exists(folder / (std::string("vexor/include/vexor/") + inner))) << inner;
  auto const result = test::runProgram({folder / "build/consumer"});
  // The edges are 0, 0.5 and 1, so 0.75 lies in the second bin.
  EXPECT_EQ(result.out, "bin 2\n") << result.err;
}

}  // namespace
