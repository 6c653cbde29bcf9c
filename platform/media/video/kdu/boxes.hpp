// The boxes of which JPEG 2000 files and their movies are made. Failures are multimedia::io::FormatError.

#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/media/video/io/byte_reader.hpp"

namespace kdu {

using multimedia::io::BigEndianReader;
using multimedia::io::Bytes;
using multimedia::io::FormatError;

struct box_header {
  static constexpr std::size_t max_bytes = 16;

  // `room` is what is left of the enclosing box or file, from this header on. A box is cut to fit it.
  box_header(Bytes bytes, std::uint64_t room);

  std::string_view type;  // points into the bytes
  std::uint64_t header_bytes;
  std::uint64_t content_bytes;
};

// The boxes that follow one another in some bytes, which must outlive the list.
class box_list {
 public:
  explicit box_list(Bytes bytes);

  // The contents of the boxes of a type: all, or the first.
  std::vector<Bytes> all(std::string_view type) const;
  std::optional<Bytes> find(std::string_view type) const;
  Bytes get(std::string_view type) const;

 private:
  std::vector<std::pair<std::string_view, Bytes>> boxes_;
};

}  // namespace kdu
