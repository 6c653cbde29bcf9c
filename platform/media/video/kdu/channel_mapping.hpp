// Which component of a code-stream gives which colour, and at what precision it is delivered.

#pragma once

#include "platform/media/video/kdu/codestream.hpp"

namespace kdu {

struct VX_EXPORT kdu_channel_mapping {
  struct channel {
    int source_component;
    int rendering_precision;      // samples are shifted to this many bits; callers may change it
    jp2_palette::column palette;  // without entries if the component is taken as it is
  };

  // Three colours if there are that many components, else one.
  bool configure(kdu_codestream const& codestream);
  // False if the colour space cannot be rendered, or a colour has no source.
  bool configure(jp2_colour const& colour, jp2_channels const& sources, jp2_palette const& palette,
                 jp2_dimensions const& dimensions);
  void clear() { *this = {}; }

  // Opacity is not mapped, so every channel is a colour.
  int num_colour_channels() const { return channels.size(); }

  std::vector<channel> channels;
  bool is_ycc = false;  // the channels are luminance and chrominance, and are rendered as red, green and blue
};

}  // namespace kdu
