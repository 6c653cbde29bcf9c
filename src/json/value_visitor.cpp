/*
 * Writes a Value as JSON text by visiting its variant. Arrays and objects pass their entries
 * through write_list, which hands each to a visitor one level deeper, and that visitor reaches
 * these operators again through write_value. Member names take the same path as string values, and
 * kEscapes alone decides which bytes are written as they are.
 */
#include "json/value_visitor.hpp"

#include <algorithm>
#include <functional>

namespace json {
namespace {

// For each byte, what follows the backslash of its escape; 0 if it stands for itself.
constexpr auto kEscapes = [] {
  std::array<char, 256> escapes{};
  std::fill(escapes.begin() + 0x80, escapes.end(), 'u');
  escapes['\b'] = 'b';
  escapes['\t'] = 't';
  escapes['\n'] = 'n';
  escapes['\f'] = 'f';
  escapes['\r'] = 'r';
  escapes['"'] = '"';
  escapes['/'] = '/';
  escapes['\\'] = '\\';
  return escapes;
}();

}  // namespace

void SerializeValueVisitor::operator()(std::string const& text) const {
  output_->put('"');
  for (auto run = text.begin(); run != text.end();) {
    // The byte is taken as unsigned, since a negative char would index outside the table.
    auto const escaped =
        std::find_if(run, text.end(), [](unsigned char byte) { return kEscapes[byte] != 0; });
    output_->put(std::string_view(run, escaped));
    if (escaped == text.end()) break;
    write_char(static_cast<unsigned char>(*escaped));
    run = escaped + 1;
  }
  output_->put('"');
}

void SerializeValueVisitor::operator()(Array const& items) const {
  output_->put('[');
  write_list(items.begin(), items.end(), std::mem_fn(&SerializeValueVisitor::write_value));
  output_->put(']');
}

void SerializeValueVisitor::operator()(Object const& members) const {
  output_->put('{');
  write_list(members.begin(), members.end(), std::mem_fn(&SerializeValueVisitor::write_property));
  output_->put('}');
}

void SerializeValueVisitor::write_value(Value const& value) const {
  boost::apply_visitor(*this, value.variant());
}

void SerializeValueVisitor::write_property(Object::value_type const& member) const {
  (*this)(member.first);
  output_->put(':');
  write_value(member.second);
}

void SerializeValueVisitor::write_char(int byte) const {
  char const escape = kEscapes[static_cast<unsigned char>(byte)];
  if (escape == 0) return output_->put(static_cast<char>(byte));
  output_->put('\\');
  output_->put(escape);
  if (escape != 'u') return;
  for (int const shift : {12, 8, 4, 0}) output_->put("0123456789abcdef"[byte >> shift & 0xF]);
}

void SerializeValueVisitor::indent() const {
  for (int level = 0; level < level_; ++level) output_->put("    ");
}

}  // namespace json
