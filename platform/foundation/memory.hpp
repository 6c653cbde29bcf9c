// The core allocator. It is the C allocator, so utFree also takes what came from malloc or calloc.

#pragma once

#include <cstddef>

#include "platform/foundation/export.hpp"

// These answer null only when memory runs out; a size of 0 gets a block of its own.
VX_EXPORT void* utMalloc(std::size_t size);
VX_EXPORT void* utRealloc(void* block, std::size_t size);

// The copy of a null text is null.
VX_EXPORT char* utStrdup(char const* text);

VX_EXPORT void utFree(void* block);

// For std::unique_ptr.
struct utDeleter {
  void operator()(void* block) const { utFree(block); }
};

namespace fl {

// Asks for huge pages behind a large block that is about to be filled, which saves most of its page faults.
VX_EXPORT void adviseHugePages(void* block, std::size_t size);

}  // namespace fl
