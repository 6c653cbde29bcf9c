#include "platform/foundation/memory.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

void* utMalloc(std::size_t size) { return std::malloc(std::max<std::size_t>(size, 1)); }

void* utRealloc(void* block, std::size_t size) { return std::realloc(block, std::max<std::size_t>(size, 1)); }

char* utStrdup(char const* text) { return text ? strdup(text) : nullptr; }

void utFree(void* block) { std::free(block); }

void fl::adviseHugePages([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#ifdef MADV_HUGEPAGE
  constexpr std::size_t kPage = 4096;
  constexpr std::size_t kWorthwhile = std::size_t{4} << 20;
  if (size >= kWorthwhile && std::align(kPage, kPage, block, size)) madvise(block, size, MADV_HUGEPAGE);
#endif
}
