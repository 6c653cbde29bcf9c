/*
 * Builds the list of colour channels, either from the code-stream alone or from what the file's
 * header says about colours and palette. Both ways start from a cleared mapping and return false
 * if no channel results.
 */
#include "platform/media/video/kdu/channel_mapping.hpp"

namespace kdu {

bool kdu_channel_mapping::configure(kdu_codestream const& codestream) {
  clear();
  int const components = codestream.get_num_components();
  if (components == 0) return false;
  // Two components give one channel, and four give three.
  for (int component = 0; component < (components >= 3 ? 3 : 1); ++component) {
    channels.push_back({component, codestream.get_sample_type(component).precision, {}});
  }
  return true;
}

bool kdu_channel_mapping::configure(jp2_colour const& colour, jp2_channels const& sources,
                                    jp2_palette const& palette, jp2_dimensions const& dimensions) {
  clear();
  // Filled aside, so that a bad source leaves the mapping empty rather than half built.
  std::vector<channel> mapped;
  for (auto const [component, column] : sources.colours) {
    // The value none is -1, so it passes the column check and is told apart below.
    if (component < 0 || component >= std::ssize(dimensions.components) ||
        column >= std::ssize(palette.columns)) {
      return false;
    }
    if (column == jp2_channels::none) {
      mapped.push_back({component, dimensions.components[component].precision, {}});
    } else {
      mapped.push_back({component, palette.columns[column].type.precision, palette.columns[column]});
    }
  }
  channels = std::move(mapped);
  is_ycc = colour.space == jp2_colour::sycc;
  return !channels.empty();
}

}  // namespace kdu
