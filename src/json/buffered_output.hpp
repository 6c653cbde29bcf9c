// Collects small pieces of text for a stream, which would spend more time on each call than on its bytes.
// The stream gets the same text as if each piece had been inserted, once the owner has called drain().

#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <locale>
#include <ostream>
#include <string_view>

namespace json {

class BufferedOutput {
 public:
  explicit BufferedOutput(std::ostream& stream)
      : stream_(stream), plain_numbers_(has_default_format(stream)) {}
  BufferedOutput(BufferedOutput const&) = delete;
  BufferedOutput& operator=(BufferedOutput const&) = delete;

  void put(char c) {
    make_room(1);
    buffer_[size_++] = c;
  }

  void put(std::string_view text) {
    make_room(text.size());
    if (text.size() > buffer_.size()) return send(text);
    size_ += text.copy(buffer_.data() + size_, text.size());
  }

  void put(double number) {
    if (!plain_numbers_) {
      drain();
      stream_ << number;
      return;
    }
    make_room(kLongestNumber);
    size_ = format(number, buffer_.data() + size_) - buffer_.data();
  }

  void end_line() {
    drain();
    stream_ << std::endl;
  }

  void drain() {
    if (size_ > 0) send({buffer_.data(), size_});
    size_ = 0;
  }

 private:
  static constexpr int kPrecision = 6;
  static constexpr std::size_t kLongestNumber = sizeof "-1.23456e-308";

  static bool has_default_format(std::ostream const& stream) {
    using std::ios;
    return (stream.flags() & (ios::floatfield | ios::showpoint | ios::showpos | ios::uppercase)) == 0 &&
           stream.precision() == kPrecision && stream.width() == 0 &&
           stream.getloc() == std::locale::classic();
  }

  // Writes what "%g" would, and answers where it ends.
  static char* format(double number, char* first) {
    char* const last = first + kLongestNumber;
    // Small whole numbers are common, and far cheaper as integers. Zero is left out for its sign.
    if (number != 0 && std::abs(number) < 1e6 && number == std::trunc(number)) {
      return std::to_chars(first, last, static_cast<int>(number)).ptr;
    }
    return std::to_chars(first, last, number, std::chars_format::general, kPrecision).ptr;
  }

  void make_room(std::size_t count) {
    if (count > buffer_.size() - size_) drain();
  }

  void send(std::string_view text) {
    // A pending field width must not pad a number in the middle of the text.
    stream_.width(0);
    stream_.write(text.data(), static_cast<std::streamsize>(text.size()));
  }

  std::ostream& stream_;
  bool const plain_numbers_;
  std::size_t size_ = 0;
  std::array<char, 4096> buffer_;
};

}  // namespace json
