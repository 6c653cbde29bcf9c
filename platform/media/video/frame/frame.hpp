// Frame objects turn a picture from the layout in which it is stored or decoded into the layout that video
// readers deliver: one plane for each colour, each plane column after column.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/foundation/export.hpp"

namespace vcapframekit {
namespace frametypes {

// The stored layouts. Rows are packed, and run from the top unless the name says otherwise.
enum FRAMETYPE : std::uint32_t {
  BGR24_BOTTOM_UP = 0x01030101,
  INDEXED8_BOTTOM_UP = 0x11010100,
  RGB24 = 0x01030000,
  RGBA32 = 0x01030002,
  ARGB32 = 0x01030004,
  PLANAR_RGB_UINT8 = 0x02030000,
  PLANAR_RGB_INT8 = 0x02030008,
  PLANAR_RGB_UINT16 = 0x02030001,
  PLANAR_RGB_INT16 = 0x02030003,
  MONO_UINT8 = 0x11010000,
  MONO_INT8 = 0x11010017,
  MONO_UINT16 = 0x11010004,
  MONO_INT16 = 0x11010009,
};

}  // namespace frametypes

class VX_EXPORT Frame {
 public:
  virtual ~Frame();

  // The bytes that writeOut() produces. Alpha is stored, but not written.
  virtual std::size_t size() const = 0;
  // The frame's own buffer, in the stored layout.
  virtual std::uint8_t* storage() = 0;
  // Copies one picture in the stored layout.
  virtual void fill(void const* picture) = 0;
  // Writes the whole frame to each destination. None needs any alignment.
  virtual void writeOut(std::vector<std::uint8_t*> const& destinations) = 0;
  // Of one sample.
  virtual std::size_t bits() const = 0;
  // Height, width and the number of planes written.
  virtual std::array<std::size_t, 3> dimensions() const = 0;
};

// The caller owns the result. Throws std::invalid_argument for an unknown kind or a size below 1.
VX_EXPORT Frame* frameFactory(frametypes::FRAMETYPE kind, std::int32_t width, std::int32_t height);

}  // namespace vcapframekit
