// Reads the fields of a header in order, and throws FormatError rather than go past its end.

#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>

namespace multimedia::io {

using Bytes = std::span<std::uint8_t const>;

class FormatError : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

// Holds only a view, so the bytes must outlive the reader. A copy of a reader keeps its own
// position and advances independently.
template <std::endian order>
class ByteReader {
 public:
  explicit ByteReader(Bytes bytes) : rest_(bytes) {}

  Bytes rest() const { return rest_; }

  Bytes take(std::uint64_t count) {
    // The check comes before the span is cut, since first() is undefined beyond the end. A failed
    // read leaves the position where it was.
    if (count > rest_.size()) throw FormatError("A header of the file is cut short.");
    Bytes const taken = rest_.first(count);
    rest_ = rest_.subspan(count);
    return taken;
  }

  ByteReader& skip(std::uint64_t count) {
    take(count);
    return *this;
  }

  std::uint64_t number(std::size_t size) {
    Bytes const bytes = take(size);
    std::uint64_t value = 0;
    // The most significant byte is folded in first. The bytes 01 02 give 258 in big-endian order
    // and 513 in little-endian order.
    for (std::size_t i = 0; i < size; ++i)
      value = value << 8 | bytes[order == std::endian::big ? i : size - 1 - i];
    return value;
  }

  std::uint8_t u8() { return number(1); }
  std::uint16_t u16() { return number(2); }
  std::uint32_t u32() { return number(4); }
  std::uint64_t u64() { return number(8); }

  // A four-letter code. It points into the bytes.
  std::string_view code() { return {reinterpret_cast<char const*>(take(4).data()), 4}; }

 private:
  Bytes rest_;
};

using LittleEndianReader = ByteReader<std::endian::little>;
using BigEndianReader = ByteReader<std::endian::big>;

}  // namespace multimedia::io
