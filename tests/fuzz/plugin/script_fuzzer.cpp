// Reads any bytes as a script and builds its container. Nothing is acquired, so no library is opened. The
// seeds are the files that a script can import.

#include <cstdint>
#include <stdexcept>

#include "plugin/script/containers.hpp"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  try {
    plugin::script::new_container(*plugin::script::parse_configuration({data, data + size}, SCRIPT_FOLDER));
  } catch (std::runtime_error const&) {
    // How every fault of a script is reported.
  }
  return 0;
}
