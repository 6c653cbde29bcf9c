// Random numbers from a stream whose state the caller keeps.
//
// Element i is made from sample i of the stream, whatever the operation, the element type and the device.
// `state` points to HOST memory and is never written: to go on where a call ended, advance it by n samples.
// It is copied into one record on the device, so calls on different CUDA streams must not overlap.

#pragma once

#include "gpukernels/util/operation.hpp"

namespace gpucommon::rand {

// 6 words: the last three values of the first component, oldest first, then those of the second. A sample
// takes two steps.
class MRG32K3AGenerator;

// Philox4x32-10, with 2 samples for each counter value. 7 words: the key (2), the counter (4, least
// significant first), and how many of that counter value's samples are used up.
class Philox4x32Generator;

// Threefry4x64-20, with 4 samples for each counter value. 17 words: key, counter and used samples as above,
// where key and counter are four 64-bit values, each with its HIGH word first.
class ThreeFry4x64Generator;

}  // namespace gpucommon::rand

namespace gpuruntime {

// Uniform in (0, 1), for double and float. MRG32k3a can also give 0, and rounding to float can give 1.
template <class Generator>
struct Rand {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, unsigned* state, size_t n) const;
  };
};

// Uniform over the integers from lo to hi, for RealTypes; values that T cannot hold saturate.
template <class Generator>
struct RandI {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, unsigned* state, double lo, double hi, size_t n) const;
  };
};

// Standard normal, as the quantiles of Rand's values; for double and float.
template <class Generator>
struct RandNInversion {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, unsigned* state, size_t n) const;
  };
};

// Standard normal, by the Box-Muller transform; for double and float, and not for MRG32k3a. Samples pair up
// by their place in the stream, so a call may begin or end inside a pair.
template <class Generator>
struct RandNBoxMuller {
  template <class T>
  struct VX_EXPORT Invoker {
    void operator()(cudaStream_t stream, T* out, unsigned* state, size_t n) const;
  };
};

}  // namespace gpuruntime
