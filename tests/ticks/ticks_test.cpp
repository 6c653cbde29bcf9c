#include <gtest/gtest.h>

#include "tests/support/files.hpp"
#include "tests/support/paths.hpp"
#include "tests/ticks/peer.hpp"

namespace {

std::string const kHeader = "          total time     hits location\n";

test::ProgramResult ticks(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), test::installedPath("ticks"));
  return test::runProgram(arguments);
}

TEST(Ticks, AgreesWithAwkAndSort) {
  test::TempFolder const folder;
  std::string const log = folder.write("log", test::generateTickLog(20'000));
  EXPECT_TRUE(test::sameSummary(ticks({log}).out, test::summarizeWithAwk(log)));
}

TEST(Ticks, ReadsRecordsNotLines) {
  std::string const first = "7 2021-Mar-05 10:01:02.25 a.c 3 x\n";
  std::string const firstRow = "                   7        1 :0 -> a.c:3\n";
  std::string const secondRow = "                   5        1 a.c:3 -> a.c:3\n";
  struct {
    char const* what;
    std::string log;
    std::string rows;
  } const cases[] = {
      {"empty", "", ""},
      {"no final line end", first + "5 2021-Mar-05 10:01:03 a.c 3 x", firstRow + secondRow},
      {"spread over lines", first + "5\n2021-Mar-05\n10:01:03\ta.c\n\n3  x\n", firstRow + secondRow},
      {"numeric month", first + "5 2021-03-05 10:01:03 a.c 3 x\n" + first, firstRow},
      {"two blanks before the time", first + "5 2021-Mar-05  10:01:03 a.c 3 x\n" + first, firstRow},
      {"no such day", first + "5 2021-Feb-30 10:01:03 a.c 3 x\n" + first, firstRow},
      {"cut short", first + "5 2021-Mar-05 10:01:03 a.c 3", firstRow},
      {"negative ticks", "-1 2021-Mar-05 10:01:03 b.c 1 x\n", "18446744073709551615        1 :0 -> b.c:1\n"},
      {"special times",
       first + "1 not-a-date-time a.c 3 x 1 +infinity a.c 3 x 1 -infinity a.c 3 x\n"
               "1 minimum-date-time a.c 3 x 3 maximum-date-time a.c 3 x",
       "                   7        5 a.c:3 -> a.c:3\n" + firstRow},
  };
  test::TempFolder const folder;
  for (auto const& [what, log, rows] : cases) {
    auto const result = ticks({folder.write("log", log)});
    EXPECT_EQ(result.out, kHeader + rows) << what;
    EXPECT_EQ(result.status, 0) << what;
  }
}

TEST(Ticks, AWrongArgumentCountFails) {
  for (auto const& result : {ticks({}), ticks({"a", "b"})}) {
    EXPECT_EQ(result.err, "usage: ticks <ticks-log-file>\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 1);
  }
}

TEST(Ticks, ReportsWhatItCannotOpen) {
  for (auto const& [path, quoted] : {std::pair{R"(no"such&file)", R"("no&"such&&file")"}, {"/", R"("/")"}}) {
    auto const result = ticks({path});
    EXPECT_EQ(result.out, std::string("Could not open file: ") + quoted + "\n");
    EXPECT_EQ(result.status, 1);
  }
}

}  // namespace
