// Raises a message identifier, and reads it as the host does. The error is raised on purpose.

#include <iostream>

#include "catalogs/parallelmsgs/device.hpp"
#include "foundation/errors/raise.hpp"

int main() {
  std::cout << "An error raised on purpose; no device ran out of memory.\n";
  try {
    qxErrMsgId(parallel::gpu::device::UnknownCUDAError("out of memory"));
  } catch (fl::except::IUserException const& error) {
    std::cout << "identifier: " << error.GetID() << "\ntext:       " << error.what() << '\n';
  }
}
