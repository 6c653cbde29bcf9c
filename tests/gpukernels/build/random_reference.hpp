// The counter-based streams, as one Random123 generator gives them in sequence, and a short way to draw
// values.

#pragma once

#include <Random123/philox.h>
#include <Random123/threefry.h>

#include <algorithm>

#include "gpukernels/build/random.hpp"
#include "tests/gpukernels/support.hpp"

namespace test {

using RandomState = std::vector<unsigned>;

// Maps 53 bits into the open interval from 0 to 1. The factor is just below 2^-53, so zero bits
// give a positive number and the largest input, 2^53 - 1, gives 1 - 2^-53 rather than 1.
inline double uniformFrom53Bits(std::uint64_t bits) { return (bits + 1) * std::nextafter(0x1p-53, 0); }

// The states are a few blocks short of a carry through the counter's words.
struct PhiloxStream {
  using Generator = gpucommon::rand::Philox4x32Generator;
  static constexpr unsigned samplesPerBlock = 2;

  // Two key words, four counter words from the lowest up, then the position. The sixth increment
  // carries through three words and turns the 3 into 4.
  static RandomState state(unsigned position) { return {11, 22, ~5u, ~0u, ~0u, 3, position}; }

  static std::vector<double> uniforms(std::size_t n) {
    std::vector<double> values;
    for (r123::Philox4x32::ctr_type counter{{~5u, ~0u, ~0u, 3}}; values.size() < n; counter.incr()) {
      auto const words = r123::Philox4x32()(counter, {{11, 22}});
      // Each pair of words makes one sample: the first supplies the upper 32 of 53 bits, and the
      // second is XORed over the lower 32.
      for (int i : {0, 2})
        values.push_back(uniformFrom53Bits((std::uint64_t{words[i]} << 21) ^ words[i + 1]));
    }
    values.resize(n);
    return values;
  }
};

struct ThreefryStream {
  using Generator = gpucommon::rand::ThreeFry4x64Generator;
  static constexpr unsigned samplesPerBlock = 4;

  static RandomState state(unsigned position) {
    // Each 64-bit word is stored with its high half first: 1, 2 is the key word (1ul << 32) + 2.
    return {1, 2, 0, 3, 0, 4, 5, 0, ~0u, ~5u, ~0u, ~0u, 0, 6, 7, 0, position};
  }

  static std::vector<double> uniforms(std::size_t n) {
    std::vector<double> values;
    for (r123::Threefry4x64::ctr_type counter{{~5ul, ~0ul, 6, 7ul << 32}}; values.size() < n;
         counter.incr()) {
      for (std::uint64_t word : r123::Threefry4x64()(counter, {{(1ul << 32) + 2, 3, 4, 5ul << 32}})) {
        values.push_back(uniformFrom53Bits(word >> 11));
      }
    }
    values.resize(n);
    return values;
  }
};

// The state is taken by value, so a caller can draw from the same state repeatedly.
template <class Operation, class T = double, class... Bounds>
std::vector<T> draw(RandomState state, std::size_t n, Bounds... bounds) {
  DeviceArray<T> const out(n);
  typename Operation::template Invoker<T>()(nullptr, out.data(), state.data(), bounds..., n);
  return out.read();
}

}  // namespace test
