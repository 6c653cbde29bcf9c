// Reads a UTF-8 file as UTF-16, by blocks or up to a delimiter. Positions and counts are bytes of the file.
//
// A character beyond the Basic Multilingual Plane arrives as U+001A, and a malformed sequence as U+FFFD. The
// end of the file is never an error. One thread at a time may use a stream.

#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/foundation/stream_codecvt.hpp"
#include "platform/storage/ifstream.hpp"
#include "storefs/fileutils/iri.hpp"
#include "storefs/fileutils/utf8_widen.hpp"

namespace storefs::fileutils {

class VX_EXPORT ReadableStream {
 public:
  // A block read may also deliver a character that began in the block before.
  static constexpr std::size_t kCarriedUnits = 3;

  void set_file(vfs::File file);

  // Starts at position 0. Throws if there is no file or it cannot be opened.
  void open();
  void close() { stream_.reset(); }
  bool is_open() const { return stream_ != nullptr; }

  // ---- The rest needs an open stream.

  std::int64_t tell() const { return bytes().position(); }
  // A position outside the file, a negative one too, means its end.
  void seek(std::int64_t position);

  // How much of a request for n bytes is worth making room for.
  std::size_t block_size_for(std::uint64_t n) const;

  // Reads up to n bytes into `out`, which has room for n + kCarriedUnits units, and answers the number of
  // units. A character that the block cuts in two comes with the next block.
  template <class Char>
  std::size_t do_read(Char* out, std::size_t n, std::uint64_t& bytesRead);

  // Moves to the first start of a character that is at least n bytes on, and answers how far that was.
  std::uint64_t skip(std::uint64_t n);

  // Sets `out` to the next record, with its delimiter, and answers how far the position has moved. Only the
  // first unit of `eor` counts, but "\r\n" stands for any line end. Inside a character it starts with that
  // one.
  std::uint64_t read_up_to(std::u16string_view eor, std::u16string& out);

  // Appends up to and including a line feed, a carriage return or both, and answers the bytes taken.
  std::uint64_t read_up_to_newline(std::u16string& out);

  // Moves back to the first byte of the character that the stream stands in.
  void reposition_at_code_pt_beg();

  // Answers the bytes that the character took; 0 at the end of the file.
  std::size_t get_next_char_no_reposition(char16_t& ch);

 private:
  vfs::FileBuffer& bytes() const { return *stream_->rdbuf(); }
  void move_to(std::int64_t position);
  // What the decoder's reset does for a block read: a character that a block cut is dropped.
  void forget_carried() {
    decoder_.reset();
    carriedCount_ = 0;
  }
  char16_t* decode(std::string_view piece, bool final, char16_t* out, char16_t const* outEnd);
  [[gnu::visibility("hidden")]] char16_t* decode_line(std::string_view piece, bool final, char16_t* out,
                                                      char16_t const* outEnd);
  // Called only here, so not through the table of exported symbols.
  [[gnu::visibility("hidden")]] char16_t* decode_many(std::string_view piece, bool final, char16_t* out,
                                                      char16_t const* outEnd);
  [[gnu::visibility("hidden"), gnu::noinline]] std::size_t finish_carried(std::string_view piece, bool final,
                                                                          char16_t*& out);
  [[gnu::visibility("hidden")]] char16_t* keep_cut(std::string_view piece, char const* in, bool final,
                                                   char16_t* out);
  template <class Find>
  void append_up_to_byte(Find find, std::u16string& out);
  void append_up_to_unit(char16_t delimiter, std::u16string& out);

  std::unique_ptr<vfs::ifstream> stream_;
  std::optional<vfs::File> file_;
  fl::i18n::stream_codecvt_string_to_ustring decoder_{"UTF-8", true};
  // The first bytes of a character that the last block cut, which the next block finishes, the first byte
  // lowest and zeros above them. A word, which is stored and loaded whole: the bytes of the next block are
  // added to it in a register, since a load of bytes that several narrower stores wrote waits for them.
  std::uint32_t carried_ = 0;
  std::uint8_t carriedCount_ = 0;
  // How the text read so far was widened, which the next block goes on with.
  utf8::History history_;
  std::int64_t fileSize_ = -1;  // when the stream was opened
};

template <>
std::size_t ReadableStream::do_read(char16_t* out, std::size_t n, std::uint64_t& bytesRead);

}  // namespace storefs::fileutils
