/*
 * Hands out copy functions from a table, built at compile time, that has an entry for every
 * ordered pair of sample types. A copy function packs its arguments into a Layout and passes it,
 * with the Conversion for its types, to one of two shared loops over the columns. The loops call
 * the sample converter through a pointer, so only that converter and thin wrappers are
 * instantiated for each pair. Nothing here changes after it is built, so calls on separate buffers
 * do not disturb each other.
 */
#include "platform/media/audio/audio_copy.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/media/audio/sample_codecs.hpp"

namespace {

using multimedia::common::avbuffer::Codec;
using std::size_t;

// Converts `count` samples of one channel. The steps are in samples.
template <AudioDataType From, AudioDataType To>
void convertChannel(std::byte const* source, size_t sourceStep, std::byte* destination,
                    size_t destinationStep, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // A source step of 0 reads the same sample every time; columnsToFrames uses this to spread one
    // silent sample over a channel.
    std::byte const* const in = source + i * sourceStep * bytesPerSample(From);
    std::byte* const out = destination + i * destinationStep * bytesPerSample(To);
    if constexpr (From == To) {
      // Works at any alignment and keeps the exact bits, so a floating-point NaN survives a copy
      // between equal types.
      std::memcpy(out, in, bytesPerSample(To));
    } else {
      Codec<To>::write(Codec<From>::read(in), out);
    }
  }
}

using ChannelConverter = void (*)(std::byte const*, size_t, std::byte*, size_t, size_t);

// All that the layout code needs to know of a pair of types, so that it is compiled only once.
struct Conversion {
  size_t sourceWidth;
  size_t destinationWidth;
  ChannelConverter convert;
  // Needed for silence, whose bytes depend on the destination type: an unsigned integer is silent
  // in mid-range, not at zero.
  ChannelConverter convertFromDouble;
};

struct Layout {
  size_t frames;
  size_t deviceChannels;
  size_t columns;
  // In samples, not bytes. If it exceeds `frames`, the gap between columns is left untouched.
  size_t columnStride;
  int const* map;  // null if column c is device channel c

  size_t channelOf(size_t column) const { return map ? map[column] : column; }
  bool isMapped(size_t channel) const {
    return !map || std::find(map, map + columns, static_cast<int>(channel)) != map + columns;
  }
};

[[gnu::noinline]] void framesToColumns(Conversion const& how, void const* source, void* destination,
                                       Layout const& layout) {
  auto const* const frames = static_cast<std::byte const*>(source);
  auto* const columns = static_cast<std::byte*>(destination);
  for (size_t c = 0; c < layout.columns; ++c) {
    // From Int16 frames of 2 channels with map {1}, column 0 starts at byte 2 and reads every
    // second sample.
    how.convert(frames + layout.channelOf(c) * how.sourceWidth, layout.deviceChannels,
                columns + c * layout.columnStride * how.destinationWidth, 1, layout.frames);
  }
}

[[gnu::noinline]] void columnsToFrames(Conversion const& how, void const* source, void* destination,
                                       Layout const& layout) {
  auto const* const columns = static_cast<std::byte const*>(source);
  auto* const frames = static_cast<std::byte*>(destination);
  // The ascending order lets the last column win: with map {0, 0}, column 1 overwrites column 0.
  for (size_t c = 0; c < layout.columns; ++c) {
    how.convert(columns + c * layout.columnStride * how.sourceWidth, 1,
                frames + layout.channelOf(c) * how.destinationWidth, layout.deviceChannels, layout.frames);
  }

  // Zero bytes are the double 0.0, and the buffer holds just one sample, hence the source step of
  // 0 below.
  constexpr std::byte kSilence[sizeof(double)] = {};
  for (size_t channel = 0; channel < layout.deviceChannels; ++channel) {
    if (layout.isMapped(channel)) continue;
    how.convertFromDouble(kSilence, 0, frames + channel * how.destinationWidth, layout.deviceChannels,
                          layout.frames);
  }
}

template <AudioDataType From, AudioDataType To>
constexpr Conversion kConversion = {bytesPerSample(From), bytesPerSample(To), convertChannel<From, To>,
                                    convertChannel<AudioDataType::Double, To>};

template <AudioDataType From, AudioDataType To, auto Move>
void transpose(void const* source, void* destination, size_t frames, size_t channels, size_t columnStride) {
  // Columns and device channels are the same number here, so the null map leaves no channel to
  // silence.
  Move(kConversion<From, To>, source, destination, {frames, channels, channels, columnStride, nullptr});
}

// The source's channel count precedes the destination's, so the device count is fifth here but
// sixth in mapToDevice. All counts are size_t, so the compiler would not notice a swap.
template <AudioDataType From, AudioDataType To>
void mapToClient(void const* source, void* destination, size_t columnStride, size_t frames,
                 size_t deviceChannels, size_t columns, int const* map) {
  framesToColumns(kConversion<From, To>, source, destination,
                  {frames, deviceChannels, columns, columnStride, map});
}

template <AudioDataType From, AudioDataType To>
void mapToDevice(void const* source, void* destination, size_t columnStride, size_t frames, size_t columns,
                 size_t deviceChannels, int const* map) {
  columnsToFrames(kConversion<From, To>, source, destination,
                  {frames, deviceChannels, columns, columnStride, map});
}

// Both arrays are indexed by `toClient`.
struct CopyFunctions {
  MM_AudioTransposeCopyFcn plain[2];
  MM_AudioConvertCopyWithMapFcn mapped[2];
};

template <AudioDataType From, AudioDataType To>
constexpr CopyFunctions kCopyFunctions = {
    {transpose<From, To, columnsToFrames>, transpose<From, To, framesToColumns>},
    {mapToDevice<From, To>, mapToClient<From, To>}};

template <size_t... Pair>
constexpr auto makeTable(std::index_sequence<Pair...>) {
  // The source type is the quotient and the destination the remainder: pair 14 gives 14 / 11 = 1,
  // Single, and 14 % 11 = 3, UInt8. The lookup in copyFunctions must use the same formula.
  return std::array{
      kCopyFunctions<AudioDataType{Pair / kNumAudioDataTypes}, AudioDataType{Pair % kNumAudioDataTypes}>...};
}

CopyFunctions copyFunctions(AudioDataType from, AudioDataType to) {
  static constexpr auto kTable =
      makeTable(std::make_index_sequence<kNumAudioDataTypes * kNumAudioDataTypes>());
  // Must precede the indexing; the empty result holds null pointers, which the callers pass on.
  if (!isAudioDataType(from) || !isAudioDataType(to)) return {};
  return kTable[static_cast<size_t>(from) * kNumAudioDataTypes + static_cast<size_t>(to)];
}

}  // namespace

MM_AudioTransposeCopyFcn MM_GetAudioTransposeCopyFcn(AudioDataType from, AudioDataType to, bool toClient) {
  return copyFunctions(from, to).plain[toClient];
}

MM_AudioConvertCopyWithMapFcn MM_GetAudioConvertCopyWithMapFcn(AudioDataType from, AudioDataType to,
                                                               bool toClient) {
  return copyFunctions(from, to).mapped[toClient];
}
