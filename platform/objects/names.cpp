#include "platform/objects/names.hpp"

#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include "platform/foundation/exceptions.hpp"
#include "platform/foundation/memory.hpp"

namespace vcos {

COSNameID::COSNameID(std::string_view text) {
  static std::mutex mutex;
  static auto* const names = new std::set<std::string, std::less<>>;
  std::lock_guard const lock(mutex);
  auto const known = names->find(text);
  text_ = known != names->end() ? &*known : &*names->emplace(text).first;
}

// The characters follow it in the same allocation.
struct COSString::Block {
  std::size_t references;
  char* characters;
};

COSString::COSString(char const* first, char const* second, char separator) {
  if (!first && !second) return;
  std::string text = first ? first : "";
  if (second && *second) text += text.empty() ? second : separator + std::string(second);

  void* const memory = utMalloc(sizeof(Block) + text.size() + 1);
  if (!memory) throw fl::except::bad_alloc();
  block_ = new (memory) Block{1, static_cast<char*>(memory) + sizeof(Block)};
  std::memcpy(block_->characters, text.c_str(), text.size() + 1);
}

COSString::COSString(COSString const& other) noexcept : block_(other.block_) {
  if (block_) ++block_->references;
}

COSString& COSString::operator=(COSString other) noexcept {
  std::swap(block_, other.block_);
  return *this;
}

COSString::~COSString() {
  if (block_ && --block_->references == 0) utFree(block_);
}

char const* COSString::c_str() const { return block_ ? block_->characters : nullptr; }

}  // namespace vcos
