// Converts samples between any two types while moving them between a device's layout, interleaved frames, and
// a client's, one column for each channel. Column c starts c * columnStride samples into its buffer.
//
// Equal types are copied exactly. Otherwise full scale maps to full scale and NaN to silence; integers are
// rounded to the nearest, halves to even, and saturate, while floating-point samples keep their headroom. A
// Boolean sample is 1 for anything but silence. Buffers need no alignment and must not overlap.

#pragma once

#include <cstddef>

#include "platform/foundation/export.hpp"
#include "platform/media/audio/audio_data_type.hpp"

using MM_AudioTransposeCopyFcn = void (*)(void const* source, void* destination, std::size_t frames,
                                          std::size_t channels, std::size_t columnStride);

// Column c belongs to the zero-based device channel map[c]. Device channels that get no column are silenced,
// and one that gets several takes the last.
using MM_AudioConvertCopyWithMapFcn = void (*)(void const* source, void* destination,
                                               std::size_t columnStride, std::size_t frames,
                                               std::size_t sourceChannels, std::size_t destinationChannels,
                                               int const* map);

// With `toClient` the function reads frames and writes columns; without, the reverse. Null for an unknown
// type.
VX_EXPORT MM_AudioTransposeCopyFcn MM_GetAudioTransposeCopyFcn(AudioDataType from, AudioDataType to,
                                                               bool toClient);
VX_EXPORT MM_AudioConvertCopyWithMapFcn MM_GetAudioConvertCopyWithMapFcn(AudioDataType from, AudioDataType to,
                                                                         bool toClient);
