/*
 * Splits a run of bytes into typed boxes and looks them up by type. The list holds views only, so
 * nothing is copied, and nested boxes are reached by building another list from a box's content.
 */
#include "platform/media/video/kdu/boxes.hpp"

#include <algorithm>
#include <string>

namespace kdu {

box_header::box_header(Bytes bytes, std::uint64_t room) {
  constexpr std::uint64_t to_the_end = 0;
  constexpr std::uint64_t long_length_follows = 1;

  BigEndianReader in(bytes);
  std::uint64_t length = in.u32();
  type = in.code();
  // The long form adds eight bytes, so the header size is measured from what was read.
  if (length == long_length_follows) length = in.u64();
  header_bytes = bytes.size() - in.rest().size();
  length = length == to_the_end ? room : std::min(length, room);
  // Without this the subtraction below would wrap. A length of 20 with 15 bytes of room is cut to
  // 15, which leaves 7 of content.
  if (length < header_bytes) throw FormatError("A box of the file is shorter than its header.");
  content_bytes = length - header_bytes;
}

box_list::box_list(Bytes bytes) {
  // Each header takes at least eight bytes, so the loop advances; a shorter tail is ignored.
  for (BigEndianReader in(bytes); in.rest().size() >= 8;) {
    box_header const header(in.rest(), in.rest().size());
    boxes_.emplace_back(header.type, in.skip(header.header_bytes).take(header.content_bytes));
  }
}

std::vector<Bytes> box_list::all(std::string_view type) const {
  std::vector<Bytes> contents;
  for (auto const& [its_type, content] : boxes_) {
    if (its_type == type) contents.push_back(content);
  }
  return contents;
}

std::optional<Bytes> box_list::find(std::string_view type) const {
  std::vector<Bytes> const contents = all(type);
  return contents.empty() ? std::nullopt : std::optional(contents.front());
}

Bytes box_list::get(std::string_view type) const {
  if (std::optional<Bytes> const content = find(type)) return *content;
  throw FormatError("The file lacks a '" + std::string(type) + "' box.");
}

}  // namespace kdu
