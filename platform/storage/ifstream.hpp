// A buffered, seekable stream over a file of any provider. A failed read throws; it never looks like the end.

#pragma once

#include <istream>

#include "platform/storage/files.hpp"

namespace foundation::storage::vfs {

class VX_EXPORT FileBuffer : public std::streambuf {
 public:
  explicit FileBuffer(File const& file);

  // The bytes that come next, without taking them: at least `wanted`, a small number, unless the file ends
  // first. The view is good until the next call.
  std::string_view lookAhead(std::size_t wanted = 1) {
    if (static_cast<std::size_t>(egptr() - gptr()) < wanted) refill(wanted);
    return {gptr(), egptr()};
  }

  // Takes bytes that lookAhead has shown.
  void consume(std::size_t count) { gbump(static_cast<int>(count)); }

  std::int64_t position() const { return start_ + (gptr() - eback()); }

 protected:
  int_type underflow() override;
  pos_type seekoff(off_type offset, std::ios_base::seekdir origin, std::ios_base::openmode) override;
  pos_type seekpos(pos_type target, std::ios_base::openmode) override;

 private:
  void refill(std::size_t wanted);

  std::shared_ptr<provider::IProvider> provider_;
  std::unique_ptr<provider::IReader> reader_;
  std::vector<char> bytes_;
  std::int64_t start_ = 0;  // where bytes_ begins in the file
};

class VX_EXPORT ifstream : public std::istream {
 public:
  // Throws if the file cannot be opened. Reading is always binary.
  explicit ifstream(File const& file, openmode = binary) : std::istream(nullptr), buffer_(file) {
    init(&buffer_);
    exceptions(badbit);
  }

  FileBuffer* rdbuf() { return &buffer_; }

 private:
  FileBuffer buffer_;
};

}  // namespace foundation::storage::vfs
