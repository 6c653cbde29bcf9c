// What serves the IRIs of one scheme. Any thread may use a provider; failures are std::exceptions.

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/storage/iri.hpp"

namespace foundation::storage::provider {

enum class Kind { kNothing, kFile, kFolder };

struct Status {
  Kind kind;
  std::uint64_t size;  // of a file
};

struct Entry {
  std::u16string name;
  bool isFolder;
};

// An open file.
class VX_EXPORT IReader {
 public:
  virtual ~IReader() = default;
  virtual std::uint64_t size() = 0;
  // Answers how many bytes it has read, which is 0 only at the end of the file.
  virtual std::size_t read(std::uint64_t offset, std::span<char> bytes) = 0;
};

class VX_EXPORT IProvider {
 public:
  virtual ~IProvider() = default;
  virtual Status stat(vfs::AbsoluteIRI const& location) = 0;
  // The files and folders directly inside a folder, hidden ones too, in any order.
  virtual std::vector<Entry> list(vfs::AbsoluteIRI const& folder) = 0;
  // The reader must not outlive the provider.
  virtual std::unique_ptr<IReader> open(vfs::AbsoluteIRI const& file) = 0;
};

}  // namespace foundation::storage::provider
