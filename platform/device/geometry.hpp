// The shape of a kernel launch.

#pragma once

#include <cstddef>

#include "platform/device/qualifiers.hpp"

namespace device {

inline constexpr unsigned maxBlockThreads = 256;
inline constexpr std::size_t maxSharedBytes = 21 * 1024;

struct Size3 {
  std::size_t x = 1, y = 1, z = 1;

  bool operator==(Size3 const&) const = default;
};

struct Geometry {
  Size3 grid;
  Size3 block;
  // A grid that is too small for its work takes steps: each block runs once for every combination of them, a
  // whole grid further on each time.
  Size3 steps = {};

  bool operator==(Geometry const&) const = default;
};

struct Launch : Geometry {
  Size3 extent;  // of the work; its meaning is the kernel's
};

// Calls visit(position) for each position that the block at `origin` of the grid steps to.
template <class Visit>
VX_DEVICE void forEachStep(Geometry const& geometry, Size3 const& origin, Visit visit) {
  Size3 const& grid = geometry.grid;
  VX_NO_UNROLL
  for (std::size_t z = 0; z < geometry.steps.z; ++z) {
    VX_NO_UNROLL
    for (std::size_t y = 0; y < geometry.steps.y; ++y) {
      VX_NO_UNROLL
      for (std::size_t x = 0; x < geometry.steps.x; ++x) {
        visit(Size3{origin.x + x * grid.x, origin.y + y * grid.y, origin.z + z * grid.z});
      }
    }
  }
}

}  // namespace device
