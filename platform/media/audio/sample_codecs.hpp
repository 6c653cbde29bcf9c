// How each sample type is read as, and written from, a level: a double with full scale at -1 and 1. A double
// holds a sample of every type exactly, so a conversion by way of it rounds only once.

#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <tuple>
#include <type_traits>

#include "platform/media/audio/audio_data_type.hpp"

namespace multimedia::common::avbuffer {

// Reading turns NaN into silence, so no codec is ever given one to write.
template <class Real>
struct RealCodec {
  static double read(std::byte const* sample) {
    Real value;
    std::memcpy(&value, sample, sizeof value);
    return std::isnan(value) ? 0 : value;
  }

  static void write(double level, std::byte* sample) {
    constexpr double kLargest = std::numeric_limits<Real>::max();
    auto const value = static_cast<Real>(std::clamp(level, -kLargest, kLargest));
    std::memcpy(sample, &value, sizeof value);
  }
};

template <int Bytes, bool Signed>
struct IntegerCodec {
  static_assert(std::endian::native == std::endian::little);

  static double read(std::byte const* sample) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, sample, Bytes);
    return static_cast<std::int32_t>((bits ^ kSilence) << (32 - 8 * Bytes)) * 0x1p-31;
  }

  static void write(double level, std::byte* sample) {
    double const steps = std::min(std::max(level * kFullScale, -kFullScale), kFullScale - 1);
    auto const bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::nearbyint(steps))) ^ kSilence;
    std::memcpy(sample, &bits, Bytes);
  }

 private:
  static constexpr std::uint32_t kTopBit = 1u << (8 * Bytes - 1);
  static constexpr std::uint32_t kSilence = Signed ? 0 : kTopBit;
  static constexpr double kFullScale = kTopBit;
};

struct BooleanCodec {
  static double read(std::byte const* sample) { return *sample != std::byte{0}; }
  static void write(double level, std::byte* sample) { *sample = std::byte{level != 0}; }
};

// In the order of the types' codes.
using Codecs =
    std::tuple<RealCodec<double>, RealCodec<float>, IntegerCodec<1, true>, IntegerCodec<1, false>,
               IntegerCodec<2, true>, IntegerCodec<2, false>, IntegerCodec<4, true>, IntegerCodec<4, false>,
               BooleanCodec, IntegerCodec<3, true>, IntegerCodec<3, false>>;
static_assert(std::tuple_size_v<Codecs> == kNumAudioDataTypes);

template <AudioDataType Type>
using Codec = std::tuple_element_t<static_cast<std::size_t>(Type), Codecs>;

}  // namespace multimedia::common::avbuffer
