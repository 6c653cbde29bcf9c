// From rows of pixels to planes of columns.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/foundation/export.hpp"

namespace vcapframekit {

struct PixelFormat {
  static constexpr int kDropped = -1;

  std::size_t sampleBytes;   // 1 or 2
  std::size_t samples;       // of one pixel
  std::array<int, 4> plane;  // where each of them goes
};

inline constexpr PixelFormat kRgbPixel{1, 3, {0, 1, 2}};

struct Rows {
  std::uint8_t const* first;
  std::ptrdiff_t step;  // in bytes; negative for a picture that is stored from the bottom
  std::size_t count;
  std::size_t width;
  PixelFormat pixel;
};

// This many rows fill a cache line of each column. A decoder should hand over no fewer at a time.
inline constexpr std::size_t kBandRows = 64;

// Writes the rows into planes whose columns have `height` samples, beginning at their row `top`.
VX_EXPORT void transposeRows(Rows const& rows, std::uint8_t* planes, std::size_t height, std::size_t top);

}  // namespace vcapframekit
