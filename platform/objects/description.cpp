#include "platform/objects/description.hpp"

#include <cstdlib>

#include "platform/foundation/memory.hpp"
#include "platform/objects/class_info.hpp"
#include "platform/objects/errors.hpp"
#include "platform/objects/member_info.hpp"
#include "platform/objects/package_info.hpp"

namespace vcos {

void* ZeroFilled::operator new(std::size_t size) {
  if (void* const block = std::calloc(1, size)) return block;
  throw fl::except::bad_alloc();
}

void ZeroFilled::operator delete(void* block) { utFree(block); }

COSPackageInfo::~COSPackageInfo() = default;
COSClassInfo::~COSClassInfo() = default;
COSMethodInfo::~COSMethodInfo() = default;
COSPropInfo::~COSPropInfo() = default;

void* COSClassInfo::copyInstance(void const*) {
  raise("notCopyable", std::string("An object of the class ") + getName() + " cannot be copied.");
}

}  // namespace vcos
