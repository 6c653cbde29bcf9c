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

// What both generators share: a key, a counter that numbers the blocks of samples, and the place of the next
// sample within the current block. `Generator` enciphers the counter into a block through `uniforms`.
template <class Generator, class Cipher, unsigned blockSamples>
class CounterBasedGenerator {
 public:
  static constexpr unsigned samplesPerBlock = blockSamples;

  // Writes `count` converted samples to `out` and moves past them.
  template <class T, class Conversion>
  VX_DEVICE void sampleAndAdvanceRange(T* out, std::size_t count, Conversion const& convert) {
    VX_NO_UNROLL
    for (T* const end = out + count; out != end;) {
      takeSamples(static_cast<Generator const&>(*this).uniforms(), position_, out, end, convert);
      if (position_ == samplesPerBlock) nextBlock();
    }
  }

 protected:
  VX_DEVICE CounterBasedGenerator(typename Cipher::key_type key, typename Cipher::ctr_type counter,
                                  unsigned positionWord, std::size_t skippedBlocks)
      : key_(key), counter_(counter), position_(positionWord % samplesPerBlock) {
    counter_.incr(skippedBlocks);
  }

  // Called once every sample of the current block is used.
  VX_DEVICE void nextBlock() {
    counter_.incr();
    position_ = 0;
  }

  typename Cipher::key_type key_;
  typename Cipher::ctr_type counter_;
  unsigned position_;
};

}  // namespace detail

class Philox4x32Generator
    : public detail::CounterBasedGenerator<Philox4x32Generator, r123::Philox4x32_R<10>, 2> {
 public:
  static constexpr std::size_t stateWords = 7;

  VX_DEVICE Philox4x32Generator(unsigned const* state, std::size_t skippedBlocks)
      : CounterBasedGenerator({{state[0], state[1]}}, {{state[2], state[3], state[4], state[5]}}, state[6],
                              skippedBlocks) {}

  VX_DEVICE void advanceTwo() { nextBlock(); }

 private:
  friend CounterBasedGenerator;
  using Cipher = r123::Philox4x32_R<10>;

  VX_DEVICE detail::Uniforms<1> uniforms() const {
    Cipher::ctr_type const words = Cipher()(counter_, key_);
    // The two words of a sample overlap in 11 bits.
    auto const uniform = [&](unsigned first) {
      return detail::toUniform((std::uint64_t{words.v[first]} << 21) ^ words.v[first + 1]);
    };
    return {{{uniform(0), uniform(2)}}};
  }
};

class ThreeFry4x64Generator
    : public detail::CounterBasedGenerator<ThreeFry4x64Generator, r123::Threefry4x64_R<20>, 4> {
 public:
  static constexpr std::size_t stateWords = 17;

  VX_DEVICE ThreeFry4x64Generator(unsigned const* state, std::size_t skippedBlocks)
      : CounterBasedGenerator(joinWords(state), joinWords(state + 8), state[16], skippedBlocks) {}

  VX_DEVICE void advanceFour() { nextBlock(); }

 private:
  friend CounterBasedGenerator;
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
};

}  // namespace gpucommon::rand
