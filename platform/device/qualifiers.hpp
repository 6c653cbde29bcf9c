// How device code and device variables are marked, for nvcc and for the CPU device.
//
//   VX_DEVICE            an inline function that kernels call
//   VX_DEVICE_NOINLINE   one that is too large to be copied into each kernel; one for each source file
//   VX_HOST_DEVICE       one that host code calls too
//   VX_DEVICE_SYMBOL     a variable in device memory, one for each source file and device
//   VX_CONSTANT_SYMBOL   likewise, in constant memory
//   VX_UNROLL            before a loop of constant length
//   VX_ALWAYS_UNROLL     before one of at most 16 turns that the CPU needs unrolled too
//   VX_NO_UNROLL         before a loop whose body is too large to be worth repeating
//
// The host reaches a symbol only through cudaMemcpyToSymbol and its kin.

#pragma once

#ifdef __CUDACC__
#define VX_DEVICE __device__ inline
#define VX_DEVICE_NOINLINE static __device__ __noinline__
#define VX_HOST_DEVICE __host__ __device__ inline
#define VX_DEVICE_SYMBOL static __device__
#define VX_CONSTANT_SYMBOL static __constant__
#define VX_UNROLL _Pragma("unroll")
#define VX_ALWAYS_UNROLL _Pragma("unroll")
#define VX_NO_UNROLL _Pragma("unroll 1")
#else
#define VX_DEVICE inline
#define VX_DEVICE_NOINLINE [[gnu::noinline]] static
#define VX_HOST_DEVICE inline
#define VX_DEVICE_SYMBOL static
#define VX_CONSTANT_SYMBOL static
#define VX_ALWAYS_UNROLL _Pragma("GCC unroll 16")
// The host compiler judges this better by itself, and compiles faster for it.
#define VX_UNROLL
#define VX_NO_UNROLL
#endif
