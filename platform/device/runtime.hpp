// The CUDA runtime calls and element types: the toolkit's in a build for GPUs, otherwise the CPU device's.

#pragma once

#ifdef VX_CUDA
#include <cuda_runtime.h>
#else
#include "platform/device/cpu/runtime.hpp"
#endif
