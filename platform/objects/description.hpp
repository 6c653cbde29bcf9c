// What the descriptions of packages, classes and members have in common.

#pragma once

#include <cstddef>
#include <vector>

#include "platform/objects/names.hpp"

namespace vcos {

class COSClass;
class COSInterface;
class COSInterfacePtr;
class COSPackage;

// The caller, as descriptions are told of it. There is only one, the interpreter.
class COSClient {};
inline constexpr COSClient kInterpreter;

template <class T>
using Enumeration = std::vector<T>;

// A base whose objects `new` takes zero-filled from the C allocator, or throws fl::except::bad_alloc, and
// `delete` gives to utFree. Members must still be initialised: a compiler may drop the zeros.
struct VX_EXPORT ZeroFilled {
  static void* operator new(std::size_t size);
  static void operator delete(void* block);
};

}  // namespace vcos
