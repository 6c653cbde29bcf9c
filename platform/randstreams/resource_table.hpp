// Owns native resources on behalf of interpreter objects, which know them only by a 64-bit key.
//
// Keys start at 1 and are never used twice, so a stale key finds nothing. Any thread may use the table.

#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace vxutil::contextmgr {

template <class Resource>
class ResourceTable {
 public:
  using Key = std::uint64_t;

  // Names an entry without keeping it alive.
  struct Handle {
    ResourceTable const* table = nullptr;
    Key key = 0;
  };

  Key insert(std::unique_ptr<Resource> resource) {
    std::lock_guard const lock(mutex_);
    entries_.emplace(++lastKey_, std::move(resource));
    return lastKey_;
  }

  // The handle of an unknown key has no table.
  Handle find(Key key) const {
    std::lock_guard const lock(mutex_);
    return entries_.contains(key) ? Handle{this, key} : Handle{};
  }

  // Null if the entry is gone. The pointer is good until somebody releases the entry.
  Resource* deref(Handle handle) const {
    std::lock_guard const lock(mutex_);
    auto const entry = lookUp(handle);
    return entry == entries_.end() ? nullptr : entry->second.get();
  }

  // Removes the entry and hands over its resource; null if it is gone already.
  std::unique_ptr<Resource> release(Handle handle) {
    std::lock_guard const lock(mutex_);
    auto const entry = lookUp(handle);
    return entry == entries_.end() ? nullptr : std::move(entries_.extract(entry).mapped());
  }

 private:
  auto lookUp(Handle handle) const {
    return handle.table == this ? entries_.find(handle.key) : entries_.end();
  }

  mutable std::mutex mutex_;
  std::unordered_map<Key, std::unique_ptr<Resource>> entries_;
  Key lastKey_ = 0;
};

}  // namespace vxutil::contextmgr
