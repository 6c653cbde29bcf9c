// The counter-based generators: each value of the counter is enciphered into a block of samples, so reaching
// any place in the stream takes one addition. random.hpp describes their states.

#pragma once

#include <Random123/philox.h>
#include <Random123/threefry.h>

#include <cstddef>
#include <cstdint>

#include "gpukernels/build/random_conversions.hpp"

namespace gpucommon::rand {
namespace detail {

// Maps 53 bits into the open interval (0, 1).
VX_DEVICE double toUniform(std::uint64_t bits) {
  constexpr double step = 0x1p-53 - 0x1p-106;
  // A signed integer converts faster.
  return std::fma(static_cast<double>(static_cast<std::int64_t>(bits)), step, step);
}

template <unsigned pairCount>
struct Uniforms {
  Pair<double> pairs[pairCount];
};

// Converts a block's samples from `position` on, up to its end or until `out` reaches `end`, and moves
// `position` and `out` past them.
template <unsigned pairCount, class T, class Conversion>
VX_DEVICE void takeSamples(Uniforms<pairCount> const& block, unsigned& position, T*& out, T* end,
                           Conversion const& convert) {
  VX_UNROLL
  for (unsigned pair = 0; pair < pairCount; ++pair) {
    if (position / 2 != pair || out == end) continue;
    Pair<T> const values = convertPair(convert, block.pairs[pair]);
    if (position % 2 == 0) *out++ = values.even, ++position;
    if (out != end) *out++ = values.odd, ++position;
  }
}

}  // namespace detail

class Philox4x32Generator {
 public:
  static constexpr std::size_t stateWords = 7;
  static constexpr unsigned samplesPerBlock = 2;

  VX_DEVICE Philox4x32Generator(unsigned const* state, std::size_t skippedBlocks)
      : key_{{state[0], state[1]}},
        counter_{{state[2], state[3], state[4], state[5]}},
        position_(state[6] % samplesPerBlock) {
    counter_.incr(skippedBlocks);
  }

  template <class T, class Conversion>
  VX_DEVICE void sampleAndAdvanceRange(T* out, std::size_t count, Conversion const& convert) {
    VX_NO_UNROLL
    for (T* const end = out + count; out != end;) {
      detail::takeSamples(uniforms(), position_, out, end, convert);
      if (position_ == samplesPerBlock) advanceTwo();
    }
  }

 private:
  using Cipher = r123::Philox4x32_R<10>;

  VX_DEVICE detail::Uniforms<1> uniforms() const {
    Cipher::ctr_type const words = Cipher()(counter_, key_);
    // The two words of a sample overlap in 11 bits.
    auto const uniform = [&](unsigned first) {
      return detail::toUniform((std::uint64_t{words.v[first]} << 21) ^ words.v[first + 1]);
    };
    return {{{uniform(0), uniform(2)}}};
  }

  VX_DEVICE void advanceTwo() {
    counter_.incr();
    position_ = 0;
  }

  Cipher::key_type key_;
  Cipher::ctr_type counter_;
  unsigned position_;
};

class ThreeFry4x64Generator {
 public:
  static constexpr std::size_t stateWords = 17;
  static constexpr unsigned samplesPerBlock = 4;

  VX_DEVICE ThreeFry4x64Generator(unsigned const* state, std::size_t skippedBlocks)
      : key_(joinWords(state)), counter_(joinWords(state + 8)), position_(state[16] % samplesPerBlock) {
    counter_.incr(skippedBlocks);
  }

  template <class T, class Conversion>
  VX_DEVICE void sampleAndAdvanceRange(T* out, std::size_t count, Conversion const& convert) {
    VX_NO_UNROLL
    for (T* const end = out + count; out != end;) {
      detail::takeSamples(uniforms(), position_, out, end, convert);
      if (position_ == samplesPerBlock) advanceFour();
    }
  }

 private:
  using Cipher = r123::Threefry4x64_R<20>;

  static VX_DEVICE Cipher::ctr_type joinWords(unsigned const* words) {
    auto const join = [&](unsigned high) { return std::uint64_t{words[high]} << 32 | words[high + 1]; };
    return {{join(0), join(2), join(4), join(6)}};
  }

  VX_DEVICE detail::Uniforms<2> uniforms() const {
    Cipher::ctr_type const words = Cipher()(counter_, key_);
    auto const uniform = [&](unsigned word) { return detail::toUniform(words.v[word] >> 11); };
    return {{{uniform(0), uniform(1)}, {uniform(2), uniform(3)}}};
  }

  VX_DEVICE void advanceFour() {
    counter_.incr();
    position_ = 0;
  }

  Cipher::key_type key_;
  Cipher::ctr_type counter_;
  unsigned position_;
};

}  // namespace gpucommon::rand
