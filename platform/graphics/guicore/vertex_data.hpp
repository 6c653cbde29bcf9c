// What colours a run of primitives, and how a list of points makes primitives. Records borrow their values.

#pragma once

#include <cstddef>

#include "platform/graphics/guicore/values.hpp"

namespace gui_objects::renderer {

enum class DataType : int { kNone = 0, kOverall = 1, kPerPrimitive = 2, kPerVertex = 3 };

template <class T>
struct VertexData {
  T const* values = nullptr;
  DataType type = DataType::kNone;

  bool present() const { return type != DataType::kNone; }
  bool perVertex() const { return type == DataType::kPerVertex; }
};

using RGBAData = VertexData<Color4b>;
// 0 to 1 spans the colormap or the texture.
using ColorIndexData = VertexData<float>;
using TextureIndexData = VertexData<Point2f>;

struct SecondaryColorData {
  bool present = false;
};

// A back end makes both and understands only its own.
class VX_EXPORT Colormap {
 public:
  virtual ~Colormap();
};

class VX_EXPORT Texture {
 public:
  virtual ~Texture();
};

struct Topology {
  std::size_t corners;  // of one primitive
  std::size_t stride;   // from the points of one primitive to those of the next
  bool fan = false;     // all primitives share the first point

  constexpr std::size_t vertex(std::size_t primitive, std::size_t corner) const {
    return fan && corner == 0 ? 0 : primitive * stride + corner;
  }
  constexpr std::size_t primitivesIn(std::size_t points) const {
    return points < corners ? 0 : (points - corners) / stride + 1;
  }
  friend bool operator==(Topology const&, Topology const&) = default;
};

inline constexpr Topology kPoints{1, 1};
inline constexpr Topology kLines{2, 2};
inline constexpr Topology kLineStrip{2, 1};
inline constexpr Topology kTriangles{3, 3};
inline constexpr Topology kTriangleStrip{3, 1};
inline constexpr Topology kTriangleFan{3, 1, true};
inline constexpr Topology kQuads{4, 4};
inline constexpr Topology kQuadStrip{4, 2};

}  // namespace gui_objects::renderer
