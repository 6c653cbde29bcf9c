// Raises a message identifier, and reads it as the host does.

#include <iostream>

#include "catalogs/parallelmsgs/device.hpp"
#include "foundation/errors/raise.hpp"

int main() {
  try {
    qxErrMsgId(parallel::gpu::device::UnknownCUDAError("out of memory"));
  } catch (fl::except::IUserException const& error) {
    std::cout << "identifier: " << error.GetID() << "\ntext:       " << error.what() << '\n';
  }
}
