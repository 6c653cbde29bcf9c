/*
 * Parses the bitmap header of a video stream and converts its uncompressed frames to 24-bit colour
 * or copies their 8-bit indices. The BitmapFormat constructor settles size, row order, colour
 * masks and palette once, and the conversions rely on these without checking them again.
 * convertToBgr() picks a converter by pixel depth: a palette lookup up to 8 bits, masks for 16 and
 * 32, a plain copy for 24. The converters share forEachRow(), which puts the bottom row first. The
 * caller supplies buffers of frameBytes() for the depth concerned.
 */
#include "platform/media/video/avi/pixels.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/media/video/io/input_file.hpp"

namespace avi {
namespace {

using multimedia::io::FormatError;
using multimedia::io::LittleEndianReader;
using Masks = std::array<std::uint32_t, 3>;

// The explicit length is needed: without it, the view would end at the first zero byte. The
// header's compression number is compared as its four stored bytes, lowest first.
constexpr std::string_view kPlainRgb("\0\0\0\0", 4);
constexpr std::string_view kBitFields("\3\0\0\0", 4);
constexpr std::size_t kHeaderBytes = 40;
constexpr std::size_t kLongHeaderBytes[] = {108, 124};

// The reader is taken by value, so looking for masks does not move the caller's position, from
// which the palette is read. Masks that are given win; else 16 bits fall back to 5-5-5 or 5-6-5
// and other depths to 8 bits a colour.
Masks readMasks(BitmapFormat const& format, LittleEndianReader afterHeader) {
  bool const hasFields = format.compression == kBitFields;
  if (hasFields && afterHeader.rest().size() >= sizeof(Masks)) {
    return {afterHeader.u32(), afterHeader.u32(), afterHeader.u32()};
  }
  if (format.bitsPerPixel != 16) return {0xff0000, 0xff00, 0xff};
  // Some writers announce bit fields without giving them, and mean 5-6-5.
  return hasFields ? Masks{0xf800, 0x7e0, 0x1f} : Masks{0x7c00, 0x3e0, 0x1f};
}

std::vector<PaletteEntry> readPalette(LittleEndianReader in, std::size_t bits, std::size_t used) {
  // Bounded by what the depth can address and by the bytes that are left, so an exaggerated count
  // is cut down. With 4 bits and 40 bytes left, that makes min(16, 10) = 10 entries. A count of 0
  // asks for as many as possible.
  std::size_t const most = std::min(std::size_t{1} << bits, in.rest().size() / sizeof(PaletteEntry));
  std::vector<PaletteEntry> palette(used == 0 ? most : std::min(used, most));
  for (PaletteEntry& entry : palette) entry = {in.u8(), in.u8(), in.u8(), in.u8()};
  return palette;
}

// One colour of a packed pixel, widened to 8 bits by repeating its bits.
class BitField {
 public:
  // The table gets an entry for each value of the field's highest bits, 8 at most; lower bits of a
  // wider mask are shifted out. For the mask 0x7c00, width is 5 and shift_ is 10, and the places
  // 11 and 6 make value << 3 | value >> 2, so 31 becomes 255 and 16 becomes 132. An empty mask
  // gets width 1 and yields 0 for any pixel.
  explicit BitField(std::uint32_t mask) : mask_(mask) {
    int const lowest = mask == 0 ? 0 : std::countr_zero(mask);
    int const width = std::clamp<int>(std::bit_width(mask) - lowest, 1, 8);
    shift_ = std::max<int>(std::bit_width(mask) - width, 0);
    for (unsigned value = 0; value < 1u << width; ++value) {
      for (int place = 16 - width; place > 8 - width; place -= width) widened_[value] |= value << place >> 8;
    }
  }

  std::uint8_t operator()(std::uint32_t pixel) const { return widened_[(pixel & mask_) >> shift_]; }

 private:
  std::uint32_t mask_;
  int shift_;
  std::array<std::uint8_t, 256> widened_{};
};

template <class ConvertRow>
void forEachRow(BitmapFormat const& format, std::uint8_t const* stored, std::uint8_t* out,
                std::size_t outBits, ConvertRow const& convertRow) {
  for (std::size_t row = 0; row < format.height; ++row) {
    // Output runs from the bottom, so a top-down picture is read backwards: with 3 rows, output
    // row 0 comes from stored row 2.
    std::size_t const storedRow = format.topDown ? format.height - 1 - row : row;
    convertRow(stored + storedRow * format.rowBytes(format.bitsPerPixel),
               out + row * format.rowBytes(outBits));
  }
}

void copyRows(BitmapFormat const& format, std::uint8_t const* stored, std::uint8_t* out) {
  forEachRow(format, stored, out, format.bitsPerPixel, [&](std::uint8_t const* from, std::uint8_t* to) {
    std::memcpy(to, from, format.rowBytes(format.bitsPerPixel));
  });
}

// An index beyond the palette is black; without a palette, the indices are a ramp of greys.
void lookUpColours(BitmapFormat const& format, std::uint8_t const* stored, std::uint8_t* out) {
  unsigned const bits = format.bitsPerPixel;
  unsigned const highest = (1u << bits) - 1;
  std::array<PaletteEntry, 256> colours{};
  // Fits, since readPalette() makes at most 2 to the power of the depth entries, and the depth is
  // at most 8 here.
  std::ranges::copy(format.palette, colours.begin());
  for (unsigned index = 0; format.palette.empty() && index <= highest; ++index) {
    std::uint8_t const grey = index * 255 / highest;
    colours[index] = {grey, grey, grey, 0};
  }
  forEachRow(format, stored, out, 24, [&](std::uint8_t const* from, std::uint8_t* to) {
    for (std::size_t x = 0; x < format.width; ++x) {
      // The leftmost pixel sits in a byte's highest bits. With 4 bits, pixel 1 lies in byte 0 with
      // a shift of 8 - 4 - 4 = 0, the low half; with 1 bit, pixel 10 lies in byte 1 with a shift
      // of 5.
      unsigned const index = from[x * bits / 8] >> (8 - bits - x * bits % 8) & highest;
      // Copies blue, green and red, the first three bytes of an entry, and leaves out the reserved
      // one.
      std::memcpy(to + 3 * x, &colours[index], 3);
    }
  });
}

template <class Pixel>
void unpackFields(BitmapFormat const& format, std::uint8_t const* stored, std::uint8_t* out) {
  static_assert(std::endian::native == std::endian::little);
  BitField const red(format.masks[0]), green(format.masks[1]), blue(format.masks[2]);
  forEachRow(format, stored, out, 24, [&](std::uint8_t const* from, std::uint8_t* to) {
    for (std::size_t x = 0; x < format.width; ++x) {
      Pixel pixel;
      std::memcpy(&pixel, from + x * sizeof pixel, sizeof pixel);
      *to++ = blue(pixel);
      *to++ = green(pixel);
      *to++ = red(pixel);
    }
  });
}

}  // namespace

BitmapFormat::BitmapFormat(multimedia::io::Bytes header) {
  LittleEndianReader in(header);
  std::size_t const declaredBytes = in.u32();
  auto const signedWidth = static_cast<std::int32_t>(in.u32());
  auto const signedHeight = static_cast<std::int32_t>(in.u32());
  width = std::max(signedWidth, 0);
  // Widened before abs(), because the lowest 32-bit value has no positive counterpart in 32 bits.
  // A negative width became 0 above and is refused below.
  height = std::abs(std::int64_t{signedHeight});
  topDown = signedHeight < 0;
  bitsPerPixel = in.skip(2).u16();
  compression = in.code();
  std::size_t const coloursUsed = in.skip(12).u32();
  in.skip(4);

  std::uint64_t const pixels = std::uint64_t{width} * height;
  if (pixels == 0 || pixels > multimedia::io::kMaxPixels)
    throw FormatError("The AVI video has no usable size.");

  // Needs `compression` and `bitsPerPixel` to be set already. The reader now stands 40 bytes into
  // the header.
  masks = readMasks(*this, in);
  if (bitsPerPixel <= 8 && !isCompressed()) {
    // Writers disagree on whether the declared size includes the palette; only the known sizes can be
    // trusted.
    if (std::ranges::count(kLongHeaderBytes, declaredBytes) != 0) in.skip(declaredBytes - kHeaderBytes);
    palette = readPalette(in, bitsPerPixel, coloursUsed);
  }
}

bool BitmapFormat::isCompressed() const { return compression != kPlainRgb && compression != kBitFields; }

void convertToBgr(BitmapFormat const& format, std::uint8_t const* stored, std::uint8_t* out) {
  switch (format.bitsPerPixel) {
    case 1:
    case 2:
    case 4:
    case 8: return lookUpColours(format, stored, out);
    case 16: return unpackFields<std::uint16_t>(format, stored, out);
    case 24: return copyRows(format, stored, out);
    case 32: return unpackFields<std::uint32_t>(format, stored, out);
    default:
      throw FormatError("AVI pixels of " + std::to_string(format.bitsPerPixel) + " bits are not supported.");
  }
}

void copyIndices(BitmapFormat const& format, std::uint8_t const* stored, std::uint8_t* out) {
  if (format.bitsPerPixel != 8) throw FormatError("The AVI frames do not hold 8-bit indices.");
  copyRows(format, stored, out);
}

}  // namespace avi
