// A generated tick log, and the same summary made by awk and sort. The benchmark uses them too.

#pragma once

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/format.hpp"
#include "tests/support/process.hpp"

namespace test {

inline std::string generateTickLog(int records) {
  std::mt19937 random(26);
  auto const below = [&](unsigned bound) { return static_cast<unsigned>(random() % bound); };
  std::string log;
  for (int i = 0; i < records; ++i) {
    log += fl::format("%u 2021-Mar-05 10:%02u:02.25 src/unit%u.c %u step\n", below(1000), below(60), below(6),
                      below(9));
  }
  return log;
}

// The table without its header.
inline std::string summarizeWithAwk(std::string const& path) {
  char const* const pipeline = R"(
    awk 'BEGIN { previous = ":0" }
         { here = $4 ":" $5; key = previous " -> " here; total[key] += $1; hits[key]++; previous = here }
         END { for (key in total) printf "%20d %8d %s\n", total[key], hits[key], key }' "$0" |
    LC_ALL=C sort -k1,1nr -k2,2nr)";
  return runProgram({"sh", "-c", pipeline, path}).out;
}

// Whether the rows are the same and in the same order, but for those that tie.
inline bool sameSummary(std::string const& oursWithHeader, std::string const& peers) {
  auto const lines = [](std::string const& table) {
    std::vector<std::string> result;
    std::istringstream stream(table);
    for (std::string line; std::getline(stream, line);) result.push_back(line);
    return result;
  };
  auto const a = lines(oursWithHeader.substr(oursWithHeader.find('\n') + 1));
  auto const b = lines(peers);
  auto const sameNumbers = [](std::string const& x, std::string const& y) {
    return x.compare(0, 29, y, 0, 29) == 0;
  };
  return !a.empty() && std::equal(a.begin(), a.end(), b.begin(), b.end(), sameNumbers) &&
         std::is_permutation(a.begin(), a.end(), b.begin());
}

}  // namespace test
