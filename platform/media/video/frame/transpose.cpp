// A row of pixels is taken as a plain row of samples. Each column of that matrix is one column of one plane,
// so separating the colours costs nothing beyond the transposition.

#include "platform/media/video/frame/transpose.hpp"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace vcapframekit {
namespace {

// Transposes squares whose side is one vector register.
template <std::size_t sampleBytes>
struct Tile {
  static constexpr std::size_t kSide = sizeof(__m128i) / sampleBytes;
  using Columns = std::array<std::uint8_t*, kSide>;  // null for a column that is not wanted

  static void copyWhole(std::uint8_t const* source, std::ptrdiff_t step, Columns const& columns,
                        std::size_t row) {
    __m128i lines[kSide];
    for (std::ptrdiff_t i = 0; i < std::ssize(lines); ++i) {
      lines[i] = _mm_loadu_si128(reinterpret_cast<__m128i const*>(source + i * step));
    }
#pragma GCC unroll 4
    for (std::size_t span = 1; span < kSide; span *= 2) shuffle(lines);
    for (std::size_t i = 0; i < kSide; ++i) {
      if (columns[i]) _mm_storeu_si128(reinterpret_cast<__m128i*>(columns[i] + row * sampleBytes), lines[i]);
    }
  }

  static void copyRow(std::uint8_t const* source, Columns const& columns, std::size_t row) {
    for (std::size_t i = 0; i < kSide; ++i) {
      if (columns[i]) std::memcpy(columns[i] + row * sampleBytes, source + i * sampleBytes, sampleBytes);
    }
  }

  // A perfect shuffle rotates the bits of each sample's index by one; log2(side) of them swap row and column.
  static void shuffle(__m128i (&lines)[kSide]) {
    __m128i mixed[kSide];
    for (std::size_t i = 0; i < kSide / 2; ++i) {
      __m128i const upper = lines[i];
      __m128i const lower = lines[i + kSide / 2];
      mixed[2 * i] = sampleBytes == 1 ? _mm_unpacklo_epi8(upper, lower) : _mm_unpacklo_epi16(upper, lower);
      mixed[2 * i + 1] =
          sampleBytes == 1 ? _mm_unpackhi_epi8(upper, lower) : _mm_unpackhi_epi16(upper, lower);
    }
    for (std::size_t i = 0; i < kSide; ++i) lines[i] = mixed[i];
  }
};

template <std::size_t sampleBytes>
void transposeBand(Rows const& rows, std::uint8_t* planes, std::size_t height, std::size_t top) {
  using Square = Tile<sampleBytes>;
  std::size_t const rowSamples = rows.width * rows.pixel.samples;
  std::size_t x = 0;
  std::size_t sample = 0;
  for (std::size_t left = 0; left < rowSamples; left += Square::kSide) {
    std::size_t const count = std::min(Square::kSide, rowSamples - left);
    typename Square::Columns columns{};
    for (std::size_t i = 0; i < count; ++i) {
      if (int const plane = rows.pixel.plane[sample]; plane != PixelFormat::kDropped) {
        columns[i] = planes + ((plane * rows.width + x) * height + top) * sampleBytes;
      }
      if (++sample == rows.pixel.samples) sample = 0, ++x;
    }

    auto const source = [&](std::ptrdiff_t row) { return rows.first + row * rows.step + left * sampleBytes; };
    std::size_t row = 0;
    for (; count == Square::kSide && row + Square::kSide <= rows.count; row += Square::kSide) {
      Square::copyWhole(source(row), rows.step, columns, row);
    }
    for (; row < rows.count; ++row) Square::copyRow(source(row), columns, row);
  }
}

}  // namespace

void transposeRows(Rows const& rows, std::uint8_t* planes, std::size_t height, std::size_t top) {
  auto* const transpose = rows.pixel.sampleBytes == 1 ? transposeBand<1> : transposeBand<2>;
  for (std::size_t done = 0; done < rows.count; done += kBandRows) {
    Rows band = rows;
    band.first += static_cast<std::ptrdiff_t>(done) * rows.step;
    band.count = std::min(kBandRows, rows.count - done);
    transpose(band, planes, height, top + done);
  }
}

}  // namespace vcapframekit
