// One call of a method, constructor or package function: the checks, the conversions and the value cells.
// Only libvcos includes this.

#pragma once

#include "platform/objects/class.hpp"
#include "platform/runtime/call.hpp"

namespace vcos {

// Of the overloads that an object at input `place` may select, the first that accepts the input count; null
// if there are none. If none accepts the count, it is the predefined error 1.
COSClass::Method const* chooseOverload(std::span<COSClass::Method const> overloads, std::size_t inputCount,
                                       std::size_t place = 0);

// The method as runtime::invoke takes it. A package function is a static method without an owner.
runtime::Function asFunction(COSClass::Method const& method);

void checkNotDestroyed(COSInterface const& object);

}  // namespace vcos
