/*
 * Reads a device's limits from the runtime, converts them to unsigned sizes and caches one record
 * for each device number.
 */
#include "gpukernels/util/device_properties.hpp"

#include <algorithm>
#include <boost/numeric/conversion/cast.hpp>
#include <map>
#include <mutex>

#include "gpukernels/util/check.hpp"

namespace gpuruntime {
namespace {

constexpr std::size_t largestUsableGrid = 65535;

std::size_t toSize(int value) {
  try {
    // A plain cast would wrap -1 to a huge size; numeric_cast throws instead.
    return boost::numeric_cast<std::size_t>(value);
  } catch (boost::numeric::bad_numeric_cast const&) {
    util::detail::throwBadNumericCast();
  }
}

}  // namespace

CUDADeviceProperties::CUDADeviceProperties(int device) {
  cudaDeviceProp record;
  util::checkAndThrow(cudaGetDeviceProperties(&record, device));
  maxThreadsPerBlock = toSize(record.maxThreadsPerBlock);
  for (std::size_t axis = 0; axis < 3; ++axis) {
    maxThreadsDim[axis] = toSize(record.maxThreadsDim[axis]);
    maxGridSize[axis] = toSize(record.maxGridSize[axis]);
    // A reported 2147483647 becomes 65535, while 1024 stays as it is.
    usableGridSize[axis] = std::min(maxGridSize[axis], largestUsableGrid);
  }
  multiProcessorCount = toSize(record.multiProcessorCount);
  major = toSize(record.major);
  minor = toSize(record.minor);
}

CUDADeviceProperties const& util::getCurrentDeviceProperties() {
  static std::mutex mutex;
  static std::map<int, CUDADeviceProperties> records;

  int device = 0;
  checkAndThrow(cudaGetDevice(&device));
  std::lock_guard const lock(mutex);
  // Built under the lock, and only if the device has no record yet. If the constructor throws,
  // nothing is inserted and the next call queries again. Map nodes never move, so the reference
  // stays valid after later insertions.
  return records.try_emplace(device, device).first->second;
}

}  // namespace gpuruntime
