// Timing, and the table that `make bench` prints.
//
// A benchmark times this code and its peer on the same data, requires that their results agree, and reports a
// row. Say in the names how many threads each side uses.

#pragma once

#include <functional>
#include <string>

namespace bench {

// The shortest of several runs, in milliseconds.
double bestOf(int runs, std::function<void()> const& work);

// Ends the program with a failure unless the condition holds.
void require(bool condition, std::string const& what);

struct Row {
  std::string name;
  std::string peer;
  double oursMs;
  double peerMs;
  double target = 0;  // the least peerMs / oursMs that is aimed for; 0 if the ratio is only reported
};

// Appends the row to <root>/bench/<component>.tsv.
void report(std::string const& component, Row const& row);

}  // namespace bench
