// Starting a program and reading what it prints. No shell and no search path is involved.
//
//   iopipe pipe(iopipe::binary);
//   process child(command{program, arguments}, context{.std_out = pipe_to(pipe)});
//   std::string const output = pipe.read_to_end();  // first: the child stops when the pipe is full
//   int const status = child.exit_status();
//
// Failures of the operating system are thrown as std::system_error.

#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/export.hpp"

namespace fl::process {

struct command {
  std::string program;
  std::vector<std::string> arguments;
};

// A pipe from one child, which no other child inherits.
class VX_EXPORT iopipe {
 public:
  enum mode { binary = 4 };  // bytes pass unchanged

  explicit iopipe(mode);
  ~iopipe();
  iopipe(iopipe const&) = delete;
  iopipe& operator=(iopipe const&) = delete;

  // All that the child writes until it closes its end. Call it after the child was started.
  std::string read_to_end();

 private:
  friend class pipe_to;

  int reading_;
  int writing_;
};

class pipe_to {
 public:
  explicit pipe_to(iopipe& pipe) : descriptor_(pipe.writing_) {}
  int descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

// What is not redirected here is inherited.
struct context {
  std::optional<pipe_to> std_out;
};

class VX_EXPORT process {
 public:
  process(command const& what, context const& where);
  // Kills a child that was not waited for.
  ~process();
  process(process const&) = delete;
  process& operator=(process const&) = delete;

  // Waits for the child. Death by a signal gives 128 plus its number.
  int exit_status();

 private:
  pid_t child_ = 0;
  std::optional<int> status_;
};

}  // namespace fl::process
