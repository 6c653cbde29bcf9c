// A file that is read at given offsets, which may lie anywhere: containers name places that do not exist.

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace multimedia::io {

// A header that announces a larger picture is taken as damaged, before memory is asked for.
inline constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 28;

class InputFile {
 public:
  // Throws std::runtime_error unless the path names a readable, regular file.
  explicit InputFile(std::string const& path);
  ~InputFile();
  InputFile(InputFile const&) = delete;
  InputFile& operator=(InputFile const&) = delete;

  std::uint64_t size() const { return size_; }

  // Both deliver fewer bytes than asked for where the file ends, and throw std::system_error if it fails.
  std::size_t readInto(std::span<std::uint8_t> buffer, std::uint64_t offset) const;
  std::vector<std::uint8_t> read(std::uint64_t offset, std::uint64_t count) const;

 private:
  std::uint64_t available(std::uint64_t offset, std::uint64_t count) const;

  int descriptor_;
  std::uint64_t size_;
};

}  // namespace multimedia::io
