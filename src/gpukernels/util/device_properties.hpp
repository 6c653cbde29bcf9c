// The limits of a device, within which every launch is planned.

#pragma once

#include <boost/array.hpp>
#include <cstddef>

#include "platform/foundation/export.hpp"

namespace gpuruntime {

struct VX_EXPORT CUDADeviceProperties {
  // Raises UnknownCUDAError if the query fails, and InvalidValue if the device reports a negative value.
  explicit CUDADeviceProperties(int device);

  boost::array<std::size_t, 3> maxThreadsDim;
  boost::array<std::size_t, 3> maxGridSize;
  // maxGridSize, but at most 65535: the limit that launches apply.
  boost::array<std::size_t, 3> usableGridSize;
  std::size_t maxThreadsPerBlock;
  std::size_t multiProcessorCount;
  std::size_t major;
  std::size_t minor;
};

namespace util {

// The record of the calling thread's current device. It is read once for each device, and stays valid until
// the library is unloaded. Any thread may call this.
VX_EXPORT CUDADeviceProperties const& getCurrentDeviceProperties();

}  // namespace util
}  // namespace gpuruntime
