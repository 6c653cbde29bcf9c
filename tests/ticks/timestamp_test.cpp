/*
 * Holds the hand-made timestamp reader to what Boost does. table() composes texts from kParts,
 * ticks::readUsualTimestamp() tries each one, and what it takes must agree with readByBoost() in
 * time and in characters consumed. Declining a text is no error in that comparison, so a count of
 * taken texts and a second test with fixed cases keep the fast reader from declining too much.
 */
#include "tools/ticks/timestamp.hpp"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <random>
#include <sstream>

namespace {

struct Reading {
  bool accepted = false;
  std::size_t length = 0;
  boost::posix_time::ptime time;
};

// The position is asked of the buffer and not through tellg(), which answers -1 once extraction
// has met the end of the text or failed. So length holds in those cases too.
Reading readByBoost(std::string const& text) {
  std::istringstream in(text);
  Reading reading;
  reading.accepted = static_cast<bool>(in >> reading.time);
  reading.length = static_cast<std::size_t>(in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in));
  return reading;
}

// Each part of a timestamp in its usual form first, then in forms that Boost reads otherwise or not at all.
struct Part {
  std::vector<std::string> forms;
};

Part const kParts[] = {
    {{"2021", "1400", "9999", "2024", "1900", "2000", "1399", "0000", "202", "20211", "+202", " 2021"}},
    {{"-", "/", " ", "x", ""}},
    {{"Mar", "Jan", "Feb", "Dec", "mar", "MAR", "Sept", "03", "Xyz", "Ma", "Jun", "Jul"}},
    {{"-", "/", ""}},
    {{"05", "29", "30", "31", "01", "00", "32", "5", "5x", " 5", "99"}},
    {{" ", "  ", "\t", "T", "\n", ""}},
    {{"10", "00", "23", "99", "1", "-1", "1:"}},
    {{":", "-", ""}},
    {{"01", "59", "99", "1", "x1"}},
    {{":", ".", ""}},
    {{"02", "60", "99", "2", "+2"}},
    {{"", ".", ".25", ".000001", ".1234567", ".123456789012345", ".5x", ".-1", ",25", "..5"}},
    {{" a.c", "\n", "x", "0", "", ".", " "}},
};

// The timestamps made of one form of each part where all others are usual, and of random forms of all.
std::vector<std::string> table() {
  std::vector<std::string> texts;
  // Asks choose for the index of a form for each part in turn, and joins the forms. Index 0
  // throughout gives "2021-Mar-05 10:01:02 a.c".
  auto const compose = [&](auto const& choose) {
    std::string text;
    for (std::size_t part = 0; part < std::size(kParts); ++part) text += kParts[part].forms[choose(part)];
    texts.push_back(text);
  };
  for (std::size_t varied = 0; varied < std::size(kParts); ++varied) {
    for (std::size_t form = 0; form < kParts[varied].forms.size(); ++form) {
      compose([&](std::size_t part) { return part == varied ? form : 0; });
    }
  }
  // A fixed seed gives the same texts in each run, so a failure can be repeated.
  std::mt19937 random(29);
  for (int i = 0; i < 20'000; ++i) {
    // About one part in three is drawn at random, and the draw may still hit form 0. More
    // variation would leave few texts that the fast reader takes.
    compose([&](std::size_t part) { return random() % 3 == 0 ? random() % kParts[part].forms.size() : 0; });
  }
  for (char const* special :
       {"not-a-date-time", "+infinity", "-infinity", "minimum-date-time", "maximum-date-time"}) {
    texts.push_back(std::string(special) + " a.c");
  }
  return texts;
}

TEST(Timestamps, TheUsualFormIsReadAsBoostReadsIt) {
  std::size_t taken = 0;
  for (std::string const& text : table()) {
    auto const stamp = ticks::readUsualTimestamp(text);
    if (!stamp) continue;
    ++taken;
    Reading const boost = readByBoost(text);
    ASSERT_TRUE(boost.accepted) << text;
    EXPECT_EQ(stamp->length, boost.length) << text;
    EXPECT_EQ(stamp->time(), boost.time) << text;
  }
  // Without this the test would also pass if every text were declined.
  EXPECT_GT(taken, 1000u);
}

// The stamps that are plainly usual must not be left to Boost, or the hand-made path would be idle.
TEST(Timestamps, UsualStampsAreTakenWithTheirFraction) {
  struct {
    char const* text;
    std::size_t length;
    std::int64_t fraction;  // in microseconds
  } const cases[] = {
      {"2021-Mar-05 10:01:02 a", 20, 0},        {"2021-Mar-05 10:01:02.25 a", 23, 250'000},
      {"2024-Feb-29 23:59:59.000001\n", 27, 1}, {"2021-Dec-31 00:00:00.1234567x", 28, 123'456},
      {"1400-Jan-01 99:99:99. ", 21, 0},
  };
  // The length covers the stamp with its fraction but not the character after it. A lone dot
  // counts, which makes 21 in the last case.
  for (auto const& [text, length, fraction] : cases) {
    auto const stamp = ticks::readUsualTimestamp(text);
    ASSERT_TRUE(stamp) << text;
    EXPECT_EQ(stamp->length, length) << text;
    // The fraction is in Boost's ticks, whose number per second depends on how Boost is
    // configured. Scaling to microseconds cuts .1234567 to 123456 at either resolution.
    EXPECT_EQ(stamp->fraction * 1'000'000 / boost::posix_time::time_duration::ticks_per_second(), fraction);
  }
  // Declined are a stamp that runs to the end of the text, a day its month lacks, a month in lower
  // case, a tab as separator and a special value.
  for (char const* leftToBoost : {"2021-Mar-05 10:01:02", "2021-Mar-05 10:01:02.25", "2021-Feb-29 10:01:02 a",
                                  "2021-mar-05 10:01:02 a", "2021-Mar-05\t10:01:02 a", "not-a-date-time a"}) {
    EXPECT_FALSE(ticks::readUsualTimestamp(leftToBoost)) << leftToBoost;
  }
}

}  // namespace
