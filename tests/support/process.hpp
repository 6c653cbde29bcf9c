// Running other programs.

#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace test {

struct ProgramResult {
  int status;  // the exit status, or 128 plus the signal that ended it
  std::string out;
  std::string err;
};

// Runs a program, looked for on the PATH, to its end. No shell sees the arguments.
ProgramResult runProgram(std::vector<std::string> const& command);

// Starts a program in which each of our descriptors (first) has another number (second).
pid_t startProgram(std::vector<std::string> const& command,
                   std::vector<std::pair<int, int>> const& descriptors);

}  // namespace test
