// Renders a code-stream into one buffer for each colour, always with all its layers and at full resolution.
// Subsampled components are repeated, palettes applied and sYCC turned into RGB; signed samples stay signed.
// Failures go to the error sink of messages.hpp.

#pragma once

#include <memory>

#include "platform/media/video/kdu/channel_mapping.hpp"

namespace kdu {

// By how much channel 0 is enlarged. The result must be a whole subsampling of the reference grid.
struct kdu_expansion {
  kdu_coords numerator{1, 1};
  kdu_coords denominator{1, 1};
};

template <class Sample>
struct kdu_channel_buffers {
  std::vector<Sample*> channels;
  std::size_t sample_gap;  // both in samples
  std::size_t row_gap;
  kdu_coords origin;  // the rendered point that lies at the start of each buffer
};

class VX_EXPORT kdu_region_decompressor {
 public:
  kdu_region_decompressor();
  ~kdu_region_decompressor();

  static kdu_dims get_rendered_image_dims(kdu_codestream const& codestream,
                                          kdu_channel_mapping const& mapping, kdu_expansion const& expansion);

  // Decodes the image. The mapping must last until finish().
  void start(kdu_codestream const& codestream, kdu_channel_mapping const& mapping, kdu_dims const& region,
             kdu_expansion const& expansion, kdu_thread_env const& threads);

  // Renders the next rows: at least one, and otherwise no more pixels than either limit. Answers whether rows
  // are left; `remaining` becomes those rows. For 8- and 16-bit unsigned Sample.
  template <class Sample>
  bool process(kdu_channel_buffers<Sample> const& buffers, std::int64_t suggested_increment,
               std::int64_t max_pixels, kdu_dims& remaining);

  void finish();

 private:
  struct job;

  std::unique_ptr<job> job_;
};

}  // namespace kdu
