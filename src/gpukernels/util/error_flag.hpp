// The device error flag, through which a kernel reports bad input.
//
// Each source file that includes this has a flag of its own on each device, so an operation's call operator,
// its kernel and its getErrorFlag belong in one file:
//
//   in the kernel          recordError(gpucommon::PtxError::NaNToLogical);
//   in the call operator   runChecked(stream, [&] { return launchWithDeviceFunctor<...>(...); });
//   in getErrorFlag        return readErrorFlag(stream);
//
// All streams share the flag. A caller who wants a code for each call keeps the calls and reads on one
// stream.

#pragma once

#include "gpukernels/util/error_codes.hpp"
#include "gpukernels/util/failed_runs.hpp"
#include "platform/device/access.hpp"

VX_DEVICE_SYMBOL unsigned __KTR_PTX_ERROR_CODE = gpucommon::PtxError::NeverArmed;

namespace gpuruntime {
namespace {

util::FailedRuns failedRuns;

// The first error after arming stays.
VX_DEVICE void recordError(gpucommon::PtxError::ErrorCode code) {
  atomicCAS(&__KTR_PTX_ERROR_CODE, unsigned{gpucommon::PtxError::NoError}, static_cast<unsigned>(code));
}

inline cudaError_t armErrorFlag(cudaStream_t stream) {
  static constexpr unsigned armed = gpucommon::PtxError::NoError;
  return cudaMemcpyToSymbolAsync(__KTR_PTX_ERROR_CODE, &armed, sizeof armed, 0, cudaMemcpyHostToDevice,
                                 stream);
}

// Calls `prepare`, arms the flag and calls `launch`; both return a cudaError_t. It stops at the first
// failure, and the flag then reads as FlagUnavailable until a later run succeeds.
template <class Prepare, class Launch>
void runChecked(cudaStream_t stream, Prepare prepare, Launch launch) {
  bool queued = false;
  try {
    queued = prepare() == cudaSuccess && armErrorFlag(stream) == cudaSuccess && launch() == cudaSuccess;
  } catch (...) {
    failedRuns.noteOnCurrentDevice(true);
    throw;
  }
  failedRuns.noteOnCurrentDevice(!queued);
}

template <class Launch>
void runChecked(cudaStream_t stream, Launch launch) {
  auto const nothing = [] { return cudaSuccess; };
  runChecked(stream, nothing, launch);
}

// Waits for the stream. Reading does not change the flag.
inline int readErrorFlag(cudaStream_t stream) {
  unsigned code = 0;
  bool const read = cudaMemcpyFromSymbolAsync(&code, __KTR_PTX_ERROR_CODE, sizeof code, 0,
                                              cudaMemcpyDeviceToHost, stream) == cudaSuccess &&
                    cudaStreamSynchronize(stream) == cudaSuccess;
  if (!read || failedRuns.includeCurrentDevice()) return gpucommon::PtxError::FlagUnavailable;
  return static_cast<int>(code);
}

}  // namespace
}  // namespace gpuruntime
