// The record that a module library's QueryVXFcnTable_ entry answers. vx_add_module generates both.

#pragma once

#include <cstdint>

namespace runtime {

using ModuleFunction = void (*)();

struct ModuleDescriptor {
  ModuleFunction const* functions;  // ends with null
  std::uint64_t moduleValue;        // 32 bits that tell modules apart
  std::uint64_t buildTime;          // seconds since 1970
  std::uint64_t functionCount;
};

}  // namespace runtime
