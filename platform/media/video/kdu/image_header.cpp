/*
 * Turns the content of a header box into plain values: component types, colour space, palette, and
 * the source of each colour. The number of colours comes from the colour space and decides how
 * many sources are kept. Sources are collected in file order and then arranged by colour. The
 * results hold no views, so the bytes may go once the constructor is done.
 */
#include "platform/media/video/kdu/image_header.hpp"

#include "platform/media/video/kdu/boxes.hpp"

namespace kdu {
namespace {

using source = jp2_channels::source;

jp2_dimensions read_dimensions(box_list const& boxes) {
  constexpr std::uint8_t depths_vary = 255;
  BigEndianReader in(boxes.get("ihdr"));
  // Passes the height and width, four bytes each.
  std::size_t const count = in.skip(8).u16();
  std::uint8_t const depth = in.u8();

  jp2_dimensions dimensions;
  // Only when depths vary is this reader used, and only then must the 'bpcc' box exist.
  BigEndianReader depths(depth == depths_vary ? boxes.get("bpcc") : Bytes());
  for (std::size_t i = 0; i < count; ++i) {
    dimensions.components.push_back(sample_type::decode(depth == depths_vary ? depths.u8() : depth));
  }
  return dimensions;
}

int colours_of_space(std::uint32_t space) {
  switch (space) {
    case jp2_colour::greyscale: return 1;
    case jp2_colour::srgb:
    case jp2_colour::sycc: return 3;
    case jp2_colour::cmyk: return 4;
    default: return 0;
  }
}

// The profile is not applied. Its header only tells how many colours there are.
int colours_of_profile(BigEndianReader profile) {
  // The colour space stands at byte 16 of an ICC profile's header.
  std::string_view const space = profile.skip(16).code();
  return space == "GRAY" ? 1 : space == "2CLR" ? 2 : space == "RGB " ? 3 : space == "CMYK" ? 4 : 0;
}

jp2_colour read_colour(BigEndianReader in) {
  bool const is_enumerated = in.u8() == 1;
  // Passes the precedence and approximation bytes.
  in.skip(2);
  if (!is_enumerated) return {jp2_colour::by_profile, colours_of_profile(in)};
  std::uint32_t const space = in.u32();
  return {space, colours_of_space(space)};
}

// Moves the value to the top of 32 bits and back, which drops stray high bits and extends the
// sign. For 8 bits, 0xff becomes 0xff000000 and then -1 if signed, or 255 if not.
std::int32_t read_entry(BigEndianReader& in, sample_type type) {
  int const unused = 32 - type.precision;
  std::uint32_t const bits = in.number((type.precision + 7) / 8) << unused;
  return type.is_signed ? static_cast<std::int32_t>(bits) >> unused
                        : static_cast<std::int32_t>(bits >> unused);
}

jp2_palette read_palette(BigEndianReader in) {
  std::size_t const entries = in.u16();
  if (entries == 0) throw FormatError("The file's palette is empty.");
  jp2_palette palette{std::vector<jp2_palette::column>(in.u8())};
  for (auto& column : palette.columns) {
    column.type = sample_type::decode(in.u8());
    // An unsigned entry of 32 bits would not fit the signed type in which entries are kept.
    if (column.type.precision > 31) throw FormatError("The entries of the file's palette are too wide.");
  }
  // The file stores entries row by row, one value for each column in turn.
  for (std::size_t i = 0; i < entries; ++i) {
    for (auto& column : palette.columns) column.entries.push_back(read_entry(in, column.type));
  }
  return palette;
}

// The channels in the order of the file: those of `cmap`, or else the components.
std::vector<source> read_sources(box_list const& boxes, int components) {
  std::vector<source> sources;
  if (std::optional<Bytes> const map = boxes.find("cmap")) {
    // Each mapping takes four bytes; a partial one at the end makes the reader throw.
    for (BigEndianReader in(*map); !in.rest().empty();) {
      int const component = in.u16();
      bool const through_palette = in.u8() == 1;
      int const column = in.u8();
      sources.push_back({component, through_palette ? column : jp2_channels::none});
    }
  } else {
    for (int component = 0; component < components; ++component) sources.push_back({component});
  }
  return sources;
}

std::vector<source> order_by_colour(std::vector<source> sources, std::optional<Bytes> definitions,
                                    std::size_t colours) {
  if (!definitions) {
    // Drops surplus channels. Missing ones are filled with a source whose component is none, which
    // kdu_channel_mapping::configure rejects.
    sources.resize(colours);
    return sources;
  }
  std::vector<source> ordered(colours);
  BigEndianReader in(*definitions);
  for (int left = in.u16(); left > 0; --left) {
    std::size_t const channel = in.u16();
    bool const is_colour = in.u16() == 0;
    std::size_t const colour = in.u16();  // from 1
    // Opacity and out-of-range references are passed over. Channel 2 defined as colour 1 puts
    // sources[2] into ordered[0]. A colour that is never defined keeps no source.
    if (is_colour && channel < sources.size() && colour >= 1 && colour <= colours)
      ordered[colour - 1] = sources[channel];
  }
  return ordered;
}

}  // namespace

image_header::image_header(Bytes content) {
  box_list const boxes(content);
  dimensions = read_dimensions(boxes);
  colour = read_colour(BigEndianReader(boxes.get("colr")));
  if (std::optional<Bytes> const box = boxes.find("pclr")) palette = read_palette(BigEndianReader(*box));
  // Needs the dimensions and the colour count read above. A count of 0 gives an empty list, for
  // which no mapping can be configured.
  channels.colours = order_by_colour(read_sources(boxes, dimensions.components.size()), boxes.find("cdef"),
                                     colour.num_colours);
}

}  // namespace kdu
