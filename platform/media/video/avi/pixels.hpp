// The bitmap header of an AVI video stream, and the conversion of the frames that it describes. Failures are
// thrown as multimedia::io::FormatError.

#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/media/video/avi/file.hpp"
#include "platform/media/video/io/byte_reader.hpp"

namespace avi {

struct BitmapFormat {
  // Takes the content of a `strf` chunk.
  explicit BitmapFormat(multimedia::io::Bytes header);

  bool isCompressed() const;
  std::size_t rowBytes(std::size_t bits) const { return (width * bits + 31) / 32 * 4; }
  std::size_t frameBytes(std::size_t bits) const { return height * rowBytes(bits); }

  std::uint32_t width;
  std::uint32_t height;
  bool topDown;
  std::uint32_t bitsPerPixel;
  std::string compression;
  std::array<std::uint32_t, 3> masks;  // of red, green and blue in a 16- or 32-bit pixel
  std::vector<PaletteEntry> palette;
};

// Both write the bottom row first, and rows padded to 4 bytes.
void convertToBgr(BitmapFormat const& format, std::uint8_t const* stored, std::uint8_t* out);
void copyIndices(BitmapFormat const& format, std::uint8_t const* stored, std::uint8_t* out);

}  // namespace avi
