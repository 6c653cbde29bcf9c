/*
 * Parses the main header of a code-stream into its canvas and its list of components, and checks
 * that later images match the first. Parsing throws FormatError, which create() turns into a
 * reported error. Only the header is read here; the source is kept by pointer.
 */
#include "platform/media/video/kdu/codestream.hpp"

#include <algorithm>
#include <limits>

#include "platform/media/video/io/input_file.hpp"
#include "platform/media/video/kdu/boxes.hpp"
#include "platform/media/video/kdu/messages.hpp"

namespace kdu {
namespace {

// The markers SOC and SIZ, with which every code-stream opens.
constexpr std::uint32_t opening_markers = 0xff4fff51;

kdu_dims read_canvas(BigEndianReader& in) {
  std::uint64_t const right = in.u32(), bottom = in.u32(), left = in.u32(), top = in.u32();
  // The far edges must fit a signed 32-bit coordinate. As the near edges lie below them, the
  // differences are positive, and their product fits 64 bits.
  if (std::max(right, bottom) > std::numeric_limits<std::int32_t>::max() || left >= right || top >= bottom ||
      (right - left) * (bottom - top) > multimedia::io::kMaxPixels) {
    throw FormatError("The code-stream has no usable size.");
  }
  auto const coords = [](std::int32_t y, std::int32_t x) { return kdu_coords{y, x}; };
  return {coords(top, left), coords(bottom - top, right - left)};
}

}  // namespace

kdu_compressed_source::~kdu_compressed_source() = default;

void kdu_codestream::read_header() {
  constexpr std::size_t tiling_bytes = 16;
  BigEndianReader in(source_->bytes());
  if (in.u32() != opening_markers) throw FormatError("The image is not a JPEG 2000 code-stream.");
  // Passes the segment's length and its capabilities, two bytes each.
  canvas_ = read_canvas(in.skip(4));
  components_.resize(in.skip(tiling_bytes).u16());
  if (components_.empty()) throw FormatError("The code-stream has no components.");
  for (component_info& component : components_) {
    component.type = sample_type::decode(in.u8());
    component.subsampling.x = in.u8();
    component.subsampling.y = in.u8();
    if (component.subsampling.x == 0 || component.subsampling.y == 0) {
      throw FormatError("A component of the code-stream has no subsampling.");
    }
  }
}

// Clearing also resets the restart and resilience flags, so they have to be set after this call.
void kdu_codestream::create(kdu_compressed_source const& source) {
  destroy();
  source_ = &source;
  reporting_errors([this] { read_header(); });
}

// Parses into a second object, so that an unreadable or differing image leaves this one as it was.
// The flags survive, since create() is not called on this object.
void kdu_codestream::restart(kdu_compressed_source const& source) {
  if (!restartable_) report_error("Restarting was not enabled for the code-stream.");
  kdu_codestream next;
  next.create(source);
  // Precision is left out of the comparison, so it may change between frames.
  auto const alike = [](component_info const& a, component_info const& b) {
    return a.subsampling == b.subsampling && a.type.is_signed == b.type.is_signed;
  };
  if (next.canvas_ != canvas_ || !std::ranges::equal(next.components_, components_, alike)) {
    report_error("A frame differs from the first in its size or its components.");
  }
  source_ = &source;
  // Takes over the new precisions; the other fields are equal.
  components_ = std::move(next.components_);
}

kdu_codestream::component_info const& kdu_codestream::at(int component) const {
  if (component < 0 || component >= get_num_components()) {
    report_error("The code-stream has no component " + std::to_string(component) + ".");
  }
  return components_[component];
}

// A sign is given as 1 or 0. Unlike the getters that go through at(), a bad index is no error
// here.
std::optional<int> kdu_codestream::get_size_parameter(std::string_view name, int component) const {
  if (component < 0 || component >= get_num_components()) return {};
  if (name == "Sprecision") return components_[component].type.precision;
  if (name == "Ssigned") return components_[component].type.is_signed;
  return {};
}

}  // namespace kdu
