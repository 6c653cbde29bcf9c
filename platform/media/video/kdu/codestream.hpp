// A JPEG 2000 code-stream, and the threads that decode it. Failures go to the error sink of messages.hpp.

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/foundation/export.hpp"
#include "platform/media/video/kdu/image_header.hpp"

namespace kdu {

struct kdu_coords {
  std::int32_t y = 0;
  std::int32_t x = 0;

  bool operator==(kdu_coords const&) const = default;
};

struct kdu_dims {
  kdu_coords pos;
  kdu_coords size;

  bool is_empty() const { return size.y <= 0 || size.x <= 0; }
  bool operator==(kdu_dims const&) const = default;
};

class VX_EXPORT kdu_compressed_source {
 public:
  virtual ~kdu_compressed_source();
  virtual std::span<std::uint8_t const> bytes() const = 0;
};

// How many workers decode an image. They run only while one is being decoded.
class kdu_thread_env {
 public:
  void create() { workers_ = 0; }
  void add_thread() { ++workers_; }
  int workers() const { return workers_; }

 private:
  int workers_ = 0;
};

class VX_EXPORT kdu_codestream {
 public:
  // Both read the header of the source's image; the source must last until that is decoded. An image that
  // differs from the first in size, components, subsampling or sign is an error.
  void create(kdu_compressed_source const& source);
  void restart(kdu_compressed_source const& source);
  void destroy() { *this = {}; }

  void enable_restart() { restartable_ = true; }
  // Decode what there is of a damaged image.
  void set_resilient() { resilient_ = true; }

  // The image on the reference grid.
  kdu_dims get_canvas() const { return canvas_; }
  int get_num_components() const { return components_.size(); }
  kdu_coords get_subsampling(int component) const { return at(component).subsampling; }
  sample_type get_sample_type(int component) const { return at(component).type; }
  // "Sprecision" or "Ssigned" of a component. Nothing for other names and absent components.
  std::optional<int> get_size_parameter(std::string_view name, int component) const;

 private:
  friend class kdu_region_decompressor;

  struct component_info {
    sample_type type;
    kdu_coords subsampling;
  };

  void read_header();
  component_info const& at(int component) const;

  kdu_compressed_source const* source_ = nullptr;
  kdu_dims canvas_;
  std::vector<component_info> components_;
  bool restartable_ = false;
  bool resilient_ = false;
};

}  // namespace kdu
