/*
 * Turns a failed runtime status, or a number that does not fit its target type, into a raised
 * error with a catalog message.
 */
#include "gpukernels/util/check.hpp"

#include "catalogs/parallelmsgs/array.hpp"
#include "catalogs/parallelmsgs/device.hpp"
#include "foundation/errors/raise.hpp"

namespace gpuruntime::util {

void checkAndThrow(cudaError error) {
  if (error != cudaSuccess) qxErrMsgId(parallel::gpu::device::UnknownCUDAError(cudaGetErrorString(error)));
}

void detail::throwBadNumericCast() { qxErrMsgId(parallel::gpu::array::InvalidValue()); }

}  // namespace gpuruntime::util
