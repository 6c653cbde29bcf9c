// A hash map with a lock for each entry.

#pragma once

#include <tbb/concurrent_hash_map.h>

#include <memory>
#include <utility>

namespace plugin::detail {

// The nodes come from the ordinary heap: leak and race checkers cannot see into TBB's own allocator.
template <class Key, class Mapped, class HashCompare = tbb::tbb_hash_compare<Key>>
using concurrent_table =
    tbb::concurrent_hash_map<Key, Mapped, HashCompare, std::allocator<std::pair<Key const, Mapped>>>;

}  // namespace plugin::detail
