#include "platform/storage/ifstream.hpp"

#include <cstring>

namespace foundation::storage::vfs {
namespace {

constexpr std::size_t kBufferSize = std::size_t{64} << 10;

}  // namespace

FileBuffer::FileBuffer(File const& file)
    : provider_(file.getProvider()), reader_(provider_->open(file.getLocation())), bytes_(kBufferSize) {
  setg(bytes_.data(), bytes_.data(), bytes_.data());
}

void FileBuffer::refill(std::size_t wanted) {
  auto held = static_cast<std::size_t>(egptr() - gptr());
  start_ = position();
  std::memmove(bytes_.data(), gptr(), held);
  setg(bytes_.data(), bytes_.data(), bytes_.data() + held);
  while (held < wanted) {
    std::size_t const count =
        reader_->read(static_cast<std::uint64_t>(start_) + held, std::span(bytes_).subspan(held));
    if (count == 0) return;
    held += count;
    setg(eback(), gptr(), eback() + held);
  }
}

FileBuffer::int_type FileBuffer::underflow() {
  return lookAhead().empty() ? traits_type::eof() : traits_type::to_int_type(*gptr());
}

FileBuffer::pos_type FileBuffer::seekoff(off_type offset, std::ios_base::seekdir origin,
                                         std::ios_base::openmode mode) {
  if (origin == std::ios_base::cur) offset += position();
  if (origin == std::ios_base::end) offset += static_cast<off_type>(reader_->size());
  return seekpos(offset, mode);
}

FileBuffer::pos_type FileBuffer::seekpos(pos_type target, std::ios_base::openmode) {
  off_type const offset = target;
  if (offset < 0) return off_type{-1};
  if (offset >= start_ && offset - start_ <= egptr() - eback()) {
    setg(eback(), eback() + (offset - start_), egptr());
  } else {
    start_ = offset;
    setg(eback(), eback(), eback());
  }
  return target;
}

}  // namespace foundation::storage::vfs
