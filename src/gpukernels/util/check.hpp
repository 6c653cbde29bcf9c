// The two errors that this library raises.

#pragma once

#include "platform/device/runtime.hpp"
#include "platform/foundation/export.hpp"

namespace gpuruntime::util {

// Raises parallel:gpu:device:UnknownCUDAError with the runtime's text, unless `error` is cudaSuccess. The
// runtime's error state stays as it is.
VX_EXPORT void checkAndThrow(cudaError error);

namespace detail {
// Raises parallel:gpu:array:InvalidValue.
[[noreturn]] VX_EXPORT void throwBadNumericCast();
}  // namespace detail

}  // namespace gpuruntime::util
