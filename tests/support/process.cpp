/*
 * Starts programs without a shell and, for a full run, sends their output to files in a temporary
 * folder. Those files are read only after the program has ended, so output of any length cannot
 * block it as a full pipe would.
 */
#include "tests/support/process.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <system_error>

#include "tests/support/files.hpp"

namespace test {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File openFile(std::string const& path, char const* mode) {
  File file(std::fopen(path.c_str(), mode), std::fclose);
  if (!file) throw std::system_error(errno, std::generic_category(), path);
  return file;
}

}  // namespace

pid_t startProgram(std::vector<std::string> const& command,
                   std::vector<std::pair<int, int>> const& descriptors) {
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  // The pointers lead into the caller's strings, which outlive the spawn; the cast only meets the
  // signature of posix_spawnp.
  for (std::string const& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy that dup2 makes stays open across exec even if ours is marked close-on-exec, so the
  // child gets it under the new number alone.
  for (auto const& [ours, theirs] : descriptors) posix_spawn_file_actions_adddup2(&actions, ours, theirs);
  pid_t child = 0;
  int const error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error instead of setting errno.
  if (error != 0) throw std::system_error(error, std::generic_category(), command[0]);
  return child;
}

ProgramResult runProgram(std::vector<std::string> const& command) {
  TempFolder const folder;
  // The "e" in each mode marks the descriptor close-on-exec.
  File const in = openFile("/dev/null", "re");
  File const out = openFile(folder / "out", "we");
  File const err = openFile(folder / "err", "we");
  pid_t const child =
      startProgram(command, {{fileno(in.get()), 0}, {fileno(out.get()), 1}, {fileno(err.get()), 2}});

  int status = 0;
  // A signal may interrupt the wait, which is then simply repeated.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), command[0]);
  }
  // A program that exits with 3 gives 3; one ended by signal 9 gives 128 + 9 = 137.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), readFile(folder / "out"),
          readFile(folder / "err")};
}

}  // namespace test
