#include "platform/foundation/process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <system_error>
#include <utility>

namespace fl::process {
namespace {

[[noreturn]] void fail(int error, std::string const& what) {
  throw std::system_error(error, std::generic_category(), what);
}

void check(int error, std::string const& what) {
  if (error != 0) fail(error, what);
}

bool waitFor(pid_t child, int* status) {
  while (waitpid(child, status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

iopipe::iopipe(mode) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) fail(errno, "Cannot make a pipe");
  reading_ = ends[0];
  writing_ = ends[1];
}

iopipe::~iopipe() {
  close(reading_);
  if (writing_ >= 0) close(writing_);
}

std::string iopipe::read_to_end() {
  // The end never comes while we could still write ourselves.
  if (writing_ >= 0) close(std::exchange(writing_, -1));

  std::string bytes;
  char block[16384];
  while (ssize_t const count = read(reading_, block, sizeof block)) {
    if (count > 0) {
      bytes.append(block, count);
    } else if (errno != EINTR) {
      fail(errno, "Cannot read from a pipe");
    }
  }
  return bytes;
}

process::process(command const& what, context const& where) {
  std::vector<char*> words{const_cast<char*>(what.program.c_str())};
  for (std::string const& argument : what.arguments) words.push_back(const_cast<char*>(argument.c_str()));
  words.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  check(posix_spawn_file_actions_init(&actions), what.program);
  std::unique_ptr<posix_spawn_file_actions_t, int (*)(posix_spawn_file_actions_t*)> const owner(
      &actions, posix_spawn_file_actions_destroy);
  if (where.std_out) {
    check(posix_spawn_file_actions_adddup2(&actions, where.std_out->descriptor(), STDOUT_FILENO),
          what.program);
  }
  check(posix_spawn(&child_, words[0], &actions, nullptr, words.data(), environ), what.program);
}

process::~process() {
  if (status_) return;
  kill(child_, SIGKILL);
  waitFor(child_, nullptr);
}

int process::exit_status() {
  if (!status_) {
    // Whatever the wait answers, the number may be another process's afterwards and must not be killed.
    status_ = -1;
    int status = 0;
    if (!waitFor(child_, &status)) fail(errno, "Cannot wait for a child process");
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  return *status_;
}

}  // namespace fl::process
