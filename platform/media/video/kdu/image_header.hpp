// What a `jp2h` box says about the meaning of an image's components.

#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kdu {

struct sample_type {
  // From the byte in which files give both.
  static sample_type decode(std::uint8_t code) { return {(code & 0x7f) + 1, (code & 0x80) != 0}; }

  int precision;
  bool is_signed;
};

struct jp2_dimensions {
  std::vector<sample_type> components;
};

struct jp2_colour {
  enum : std::uint32_t { cmyk = 12, srgb = 16, greyscale = 17, sycc = 18, by_profile = 0xffffffff };

  std::uint32_t space;
  int num_colours;  // 0 for a space that the kit cannot render
};

struct jp2_palette {
  struct column {
    sample_type type;
    std::vector<std::int32_t> entries;  // never empty
  };

  std::vector<column> columns;
};

struct jp2_channels {
  static constexpr int none = -1;

  struct source {
    int component = none;
    int palette_column = none;
  };

  // Where each colour comes from, in the order of the colour space. Not yet checked against the image.
  std::vector<source> colours;
};

struct image_header {
  // Throws multimedia::io::FormatError.
  explicit image_header(std::span<std::uint8_t const> content);

  jp2_dimensions dimensions;
  jp2_colour colour;
  jp2_palette palette;
  jp2_channels channels;
};

}  // namespace kdu
