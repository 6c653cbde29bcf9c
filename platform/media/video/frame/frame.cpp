/*
 * Holds one picture in its stored layout and writes it out as separate colour planes, column after
 * column. frameFactory() looks up the layout by kind in a constant table, and the one frame class
 * does all its arithmetic from that entry. A picture gets in through fill() or directly through
 * storage(), and writeOut() passes it to transposeRows() plane by plane. Stored and written sizes
 * differ where alpha is dropped.
 */
#include "platform/media/video/frame/frame.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/media/video/frame/transpose.hpp"

namespace vcapframekit {
namespace {

using namespace frametypes;

struct Layout {
  FRAMETYPE kind;
  PixelFormat pixel;
  std::size_t storedPlanes;
  bool bottomUp = false;
};

constexpr PixelFormat kOneByte{1, 1, {0}};
constexpr PixelFormat kTwoBytes{2, 1, {0}};

// The list in a pixel format names the output plane for each stored sample: in ARGB32 the first is
// dropped and the second goes to plane 0.
constexpr Layout kLayouts[] = {
    {BGR24_BOTTOM_UP, {1, 3, {2, 1, 0}}, 1, true},
    {INDEXED8_BOTTOM_UP, kOneByte, 1, true},
    {RGB24, kRgbPixel, 1},
    {RGBA32, {1, 4, {0, 1, 2, PixelFormat::kDropped}}, 1},
    {ARGB32, {1, 4, {PixelFormat::kDropped, 0, 1, 2}}, 1},
    {PLANAR_RGB_UINT8, kOneByte, 3},
    {PLANAR_RGB_INT8, kOneByte, 3},
    {PLANAR_RGB_UINT16, kTwoBytes, 3},
    {PLANAR_RGB_INT16, kTwoBytes, 3},
    {MONO_UINT8, kOneByte, 1},
    {MONO_INT8, kOneByte, 1},
    {MONO_UINT16, kTwoBytes, 1},
    {MONO_INT16, kTwoBytes, 1},
};

class StoredFrame final : public Frame {
 public:
  StoredFrame(Layout const& layout, std::size_t width, std::size_t height)
      : layout_(layout), width_(width), height_(height) {}

  // Counts what is written: 640 by 480 pixels of RGBA32 give 3 * 480 * 640 = 921600 bytes,
  // although 1228800 are stored.
  std::size_t size() const override { return planes() * height_ * width_ * layout_.pixel.sampleBytes; }
  std::size_t bits() const override { return 8 * layout_.pixel.sampleBytes; }
  std::array<std::size_t, 3> dimensions() const override { return {height_, width_, planes()}; }

  // Allocated on first use: some frames are only ever asked for their size.
  std::uint8_t* storage() override {
    // After the first call the size no longer changes, so the contents and the pointer stay valid.
    storage_.resize(storedBytes());
    return storage_.data();
  }

  void fill(void const* picture) override { std::memcpy(storage(), picture, storedBytes()); }

  void writeOut(std::vector<std::uint8_t*> const& destinations) override {
    std::size_t const planeBytes = height_ * rowBytes();
    // Bottom-up pictures are read from their last row with a negative step: 4 rows of 6 bytes
    // start at 18 and step by -6.
    std::size_t const topRow = layout_.bottomUp ? planeBytes - rowBytes() : 0;
    auto const step = static_cast<std::ptrdiff_t>(rowBytes()) * (layout_.bottomUp ? -1 : 1);
    for (std::uint8_t* const destination : destinations) {
      for (std::size_t plane = 0; plane < layout_.storedPlanes; ++plane) {
        Rows const rows{storage() + plane * planeBytes + topRow, step, height_, width_, layout_.pixel};
        // Interleaved pixels have one stored plane, so a single call writes all their colours.
        // Planar ones have one sample per pixel, which makes stored and written planes equally
        // large, and one offset serves both.
        transposeRows(rows, destination + plane * planeBytes, height_, 0);
      }
    }
  }

 private:
  std::size_t planes() const { return layout_.pixel.samples > 1 ? 3 : layout_.storedPlanes; }
  std::size_t rowBytes() const { return width_ * layout_.pixel.samples * layout_.pixel.sampleBytes; }
  std::size_t storedBytes() const { return layout_.storedPlanes * height_ * rowBytes(); }

  // Refers to an entry of kLayouts, which outlives every frame.
  Layout const& layout_;
  std::size_t width_;
  std::size_t height_;
  std::vector<std::uint8_t> storage_;
};

}  // namespace

Frame::~Frame() = default;

Frame* frameFactory(FRAMETYPE kind, std::int32_t width, std::int32_t height) {
  auto const* const layout = std::ranges::find(kLayouts, kind, &Layout::kind);
  if (layout == std::end(kLayouts)) throw std::invalid_argument("Unknown kind of frame.");
  // Checked while the values are still signed; as std::size_t, a negative size would become a huge
  // one.
  if (width < 1 || height < 1) throw std::invalid_argument("A frame needs a positive width and height.");
  return new StoredFrame(*layout, width, height);
}

}  // namespace vcapframekit
