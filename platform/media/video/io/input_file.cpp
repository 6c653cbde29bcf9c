/*
 * Opens a regular file, remembers its size, and serves reads by offset with pread, so there is no
 * file position to keep. Requests are first clipped to the remembered size, so an offset past the
 * end yields nothing rather than an error.
 */
#include "platform/media/video/io/input_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>

namespace multimedia::io {

// Without O_NONBLOCK, opening a named pipe would wait for a writer.
InputFile::InputFile(std::string const& path)
    : descriptor_(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
  if (descriptor_ < 0) throw std::system_error(errno, std::generic_category(), "Cannot open " + path);
  struct stat status {};
  if (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
    // The destructor does not run when the constructor throws, so the descriptor is closed here.
    close(descriptor_);
    throw std::runtime_error("Cannot open " + path + ": Not a regular file");
  }
  size_ = status.st_size;
}

InputFile::~InputFile() { close(descriptor_); }

std::uint64_t InputFile::available(std::uint64_t offset, std::uint64_t count) const {
  // Testing the offset first keeps the subtraction from wrapping. With a size of 100, 20 bytes at
  // 90 become 10.
  return offset < size_ ? std::min(count, size_ - offset) : 0;
}

std::size_t InputFile::readInto(std::span<std::uint8_t> buffer, std::uint64_t offset) const {
  std::size_t const wanted = available(offset, buffer.size());
  std::size_t done = 0;
  while (done < wanted) {
    ssize_t const count = pread(descriptor_, buffer.data() + done, wanted - done, offset + done);
    // The file has shrunk since its size was taken; without this the loop would not end.
    if (count == 0) break;
    if (count > 0) {
      done += count;
    } else if (errno != EINTR) {
      throw std::system_error(errno, std::generic_category(), "Cannot read the file");
    }
  }
  return done;
}

std::vector<std::uint8_t> InputFile::read(std::uint64_t offset, std::uint64_t count) const {
  std::vector<std::uint8_t> bytes(available(offset, count));
  bytes.resize(readInto(bytes, offset));
  return bytes;
}

}  // namespace multimedia::io
