#include "platform/storage/file_provider.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/foundation/filesystem.hpp"

namespace storage::fileprovider {
namespace {

using namespace foundation::storage::provider;
using foundation::storage::vfs::AbsoluteIRI;
using foundation::storage::vfs::InvalidIRIException;

[[noreturn]] void throwErrno(std::string const& path) {
  throw std::system_error(errno, std::generic_category(), path);
}

std::string localPath(AbsoluteIRI const& iri) {
  if (!iri.getAuthority().empty() && iri.getAuthority() != u"localhost") {
    throw InvalidIRIException("A file IRI cannot name another host.");
  }
  return fl::filesystem::make_path(iri.getPath());
}

class LocalReader : public IReader {
 public:
  // Without O_NONBLOCK, a pipe that has taken the file's place would hang the caller.
  explicit LocalReader(std::string path)
      : path_(std::move(path)), descriptor_(::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {
    if (descriptor_ < 0) throwErrno(path_);
  }
  ~LocalReader() override { close(descriptor_); }
  LocalReader(LocalReader const&) = delete;
  LocalReader& operator=(LocalReader const&) = delete;

  std::uint64_t size() override {
    struct stat status {};
    if (fstat(descriptor_, &status) != 0) throwErrno(path_);
    if (!S_ISREG(status.st_mode)) throw std::runtime_error(path_ + " is not a file.");
    return static_cast<std::uint64_t>(status.st_size);
  }

  std::size_t read(std::uint64_t offset, std::span<char> bytes) override {
    for (;;) {
      ssize_t const count = pread(descriptor_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
      if (count >= 0) return static_cast<std::size_t>(count);
      if (errno != EINTR) throwErrno(path_);
    }
  }

 private:
  std::string path_;
  int descriptor_;
};

class FileProvider : public IProvider {
 public:
  Status stat(AbsoluteIRI const& location) override {
    std::string const path = localPath(location);
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
      if (errno != ENOENT && errno != ENOTDIR) throwErrno(path);
      return {Kind::kNothing, 0};
    }
    if (S_ISREG(status.st_mode)) return {Kind::kFile, static_cast<std::uint64_t>(status.st_size)};
    return {S_ISDIR(status.st_mode) ? Kind::kFolder : Kind::kNothing, 0};
  }

  std::vector<Entry> list(AbsoluteIRI const& folder) override {
    std::vector<Entry> entries;
    for (auto const& entry : std::filesystem::directory_iterator(localPath(folder))) {
      std::error_code dangling;
      bool const isFolder = entry.is_directory(dangling);
      if (isFolder || entry.is_regular_file(dangling)) {
        entries.push_back({fl::i18n::to_ustring(entry.path().filename().native()), isFolder});
      }
    }
    return entries;
  }

  std::unique_ptr<IReader> open(AbsoluteIRI const& file) override {
    return std::make_unique<LocalReader>(localPath(file));
  }
};

}  // namespace

std::shared_ptr<IProvider> buildFileProvider() { return std::make_shared<FileProvider>(); }

}  // namespace storage::fileprovider
