/*
 * Runs the installed ticks program on logs written to a temporary folder and checks its table, its
 * messages and its exit status. What the table should be comes from awk and sort for a plain
 * generated log, from rows written by hand for unusual records, and from formatted stream
 * extraction for varied logs and for fields cut by the end of a block. That extraction sets the
 * rule for what counts as a readable record and where reading stops.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <map>
#include <random>
#include <sstream>

#include "platform/foundation/format.hpp"
#include "tests/support/files.hpp"
#include "tests/support/paths.hpp"
#include "tests/ticks/peer.hpp"

namespace {

// The titles are aligned with the columns of the rows, 20 and 8 characters wide.
std::string const kHeader = "          total time     hits location\n";

// Takes only the program's own arguments; its path is put in front of them here.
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
  // Reading stops for good at the first record that does not parse: where a good record follows
  // the bad one, it is not counted either. A record without its last word is incomplete and is
  // dropped. Ticks are added as unsigned 64-bit numbers, so -1 shows as 18446744073709551615. In
  // the special times the five later records add up to 1 + 1 + 1 + 1 + 3 = 7, the same total as
  // the first row, and the greater number of hits puts them above it.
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
    // A record that cannot be read ends the table but is not a failure.
    EXPECT_EQ(result.status, 0) << what;
  }
}

// The table as formatted extraction reads the log, one field after the other, and the rows in the order that
// sorting the ordered table gives.
std::string summarizeByStream(std::string const& log) {
  using Location = std::pair<std::string, int>;
  // From the pair of locations, previous and current, to the total ticks and the hits.
  std::map<std::pair<Location, Location>, std::pair<std::uint64_t, std::uint64_t>> table;
  std::istringstream in(log);
  Location previous{"", 0};
  std::int64_t ticks = 0;
  boost::posix_time::ptime time;
  Location here;
  // The first extraction that fails ends the loop, and the record it belongs to is not counted.
  // The step previous = here runs after the body, so the body still sees the location of the
  // record before.
  for (std::string text; in >> ticks >> time >> here.first >> here.second >> text; previous = here) {
    auto& [total, hits] = table[{previous, here}];
    // The cast makes negative ticks wrap around, and the sum is then modulo 2^64.
    total += static_cast<std::uint64_t>(ticks);
    ++hits;
  }
  std::vector<std::pair<std::pair<Location, Location>, std::pair<std::uint64_t, std::uint64_t>>> rows(
      table.begin(), table.end());
  // Greatest total first, then most hits. Rows equal in both are left as std::sort happens to put
  // them, and it is not stable, so the starting order from the map matters to an exact comparison.
  std::sort(rows.begin(), rows.end(), [](auto const& a, auto const& b) { return a.second > b.second; });
  std::string result = kHeader;
  for (auto const& [key, sum] : rows) {
    result += fl::format("%20llu %8llu %s:%d -> %s:%d\n", static_cast<unsigned long long>(sum.first),
                         static_cast<unsigned long long>(sum.second), key.first.first.c_str(),
                         key.first.second, key.second.first.c_str(), key.second.second);
  }
  return result;
}

// Several blocks of fields in all the forms that reading takes, so that each kind of field is cut somewhere
// by the end of a block, and a last record that ends the reading.
std::string generateVariedLog(std::size_t size, std::uint64_t& records) {
  // The fixed seed gives the same sequence of random numbers on every run.
  std::mt19937 random(29);
  auto const pick = [&](auto const& choices) { return choices[random() % std::size(choices)]; };
  char const* const spaces[] = {" ", "\t", "\n", "\r\n", "  \n\n\t", "\v\f"};
  char const* const ticks[] = {"0", "-17", "+5", "0009", "123456789012345678", "-1234567890123456789", "77"};
  char const* const times[] = {"2021-Mar-05 10:01:02",
                               "2021-Mar-05 10:01:02.25",
                               "2024-Feb-29 23:59:59.123456789",
                               "2021-Mar-05 10:01:02.",
                               "2021-mar-05 10:01:02",
                               "2021-Mar-05\t10:01:02",
                               "not-a-date-time",
                               "+infinity",
                               "-infinity",
                               "maximum-date-time"};
  char const* const lines[] = {"0", "-3", "12", "+7", "2147483647", "0000000001"};
  std::string log;
  while (log.size() < size) {
    // One name in three or so has up to 2999 letters, possibly none, and the others have one, so
    // that long fields also meet the end of a block.
    std::string const file =
        "src/" + std::string(random() % 3 == 0 ? random() % 3000 : 1, 'a' + random() % 4);
    log += pick(ticks) + std::string(pick(spaces)) + pick(times) + pick(spaces) + file + pick(spaces) +
           pick(lines) + pick(spaces) + std::string(1 + random() % 40, 'w') + pick(spaces);
    ++records;
  }
  // 99999999999 does not fit an int, so reading stops there. The record after it is well formed
  // and would show up in the table if reading went on. Neither is counted in records.
  return log + "5 2021-Mar-05 10:01:02 a.c 99999999999 x\n" + "1 2021-Mar-05 10:01:02 a.c 1 x\n";
}

TEST(Ticks, ReadsBlocksAsTheStreamReadsFields) {
  test::TempFolder const folder;
  std::uint64_t records = 0;
  // At 5 MiB the log spans several blocks.
  std::string const log = generateVariedLog(std::size_t{5} << 20, records);
  auto const result = ticks({folder.write("log", log)});
  EXPECT_EQ(result.status, 0);
  std::string const expected = summarizeByStream(log);
  // Compared inside EXPECT_TRUE, so that a failure does not print both tables in full.
  EXPECT_TRUE(result.out == expected);

  // Every record but the last two is read.
  std::uint64_t hits = 0;
  std::istringstream rows(expected.substr(kHeader.size()));
  // The hits follow the 20 characters of the total and one blank; stoull skips the blanks that pad
  // them.
  for (std::string line; std::getline(rows, line);) hits += std::stoull(line.substr(21, 8));
  EXPECT_EQ(hits, records);
}

// The log is read in blocks of a little under 1 MiB. Each field, and the whitespace between fields, is cut by
// the end of the first block in turn: a filler record before it is made one byte shorter each time.
TEST(Ticks, ReadsEveryFieldThatTheEndOfABlockCuts) {
  constexpr std::size_t kBlockEnd = (std::size_t{1} << 20) - 1;
  std::string const cut =
      "-1234567 2021-Mar-05 10:01:02.123456  src/file.c\t2147483 word\n12 +infinity g.c 5 x\n";
  std::string const last = "3 2021-Mar-05 10:01:02 a.c 1 x\n";
  test::TempFolder const folder;
  // With a shift of 1 only the first byte of cut lies in the first block; with the last shift all
  // of cut does, and the first byte of the record after it.
  for (std::size_t shift = 1; shift <= cut.size() + 1; ++shift) {
    std::string const head = "1 2021-Mar-05 10:01:02 f.c 1 ";
    // Head, filler and line end together take kBlockEnd - shift bytes, so exactly shift bytes of
    // what follows fit before the end of the block.
    std::string const log = head + std::string(kBlockEnd - shift - head.size() - 1, 'w') + "\n" + cut + last;
    auto const result = ticks({folder.write("log", log)});
    EXPECT_EQ(result.status, 0) << shift;
    EXPECT_EQ(result.out, summarizeByStream(log)) << shift;
  }
}

TEST(Ticks, AWrongArgumentCountFails) {
  for (auto const& result : {ticks({}), ticks({"a", "b"})}) {
    // The usage goes to the error stream, and standard output stays empty.
    EXPECT_EQ(result.err, "usage: ticks <ticks-log-file>\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 1);
  }
}

TEST(Ticks, ReportsWhatItCannotOpen) {
  // The path is printed in quotes, with & put before each quote and each & inside it. The second
  // path is a folder, which is reported in the same way as a file that does not exist.
  for (auto const& [path, quoted] : {std::pair{R"(no"such&file)", R"("no&"such&&file")"}, {"/", R"("/")"}}) {
    auto const result = ticks({path});
    EXPECT_EQ(result.out, std::string("Could not open file: ") + quoted + "\n");
    EXPECT_EQ(result.status, 1);
  }
}

}  // namespace
