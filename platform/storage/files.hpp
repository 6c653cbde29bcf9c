// Files and folders of a storage system. They are values that name a place; nothing need exist there.

#pragma once

#include <variant>

#include "platform/storage/storage_system.hpp"

namespace foundation::storage::vfs {

template <class Entry>
using FolderListing = std::vector<Entry>;

class VX_EXPORT Place {
 public:
  Place(AbsoluteIRI location, StorageSystemReference system)
      : location_(std::move(location)), system_(std::move(system)) {}

  AbsoluteIRI const& getLocation() const { return location_; }
  std::shared_ptr<provider::IProvider> getProvider() const { return system_.providerFor(location_); }

 protected:
  AbsoluteIRI location_;
  StorageSystemReference system_;
};

class VX_EXPORT File : public Place {
 public:
  struct Attributes {
    std::uint64_t size;
  };

  using Place::Place;

  // False for a folder.
  bool fileExists() const;
  // Throws if there is no such file.
  Attributes getAttributes() const;

  // By scheme, authority and path, unit by unit.
  bool operator<(File const& other) const { return location_ < other.location_; }
};

class VX_EXPORT Folder : public Place {
 public:
  using Place::Place;

  bool folderExists() const;
  FolderListing<File> listFiles() const;
  FolderListing<std::variant<File, Folder>> listAll() const;
};

}  // namespace foundation::storage::vfs
