// One call of a method, constructor or package function: the checks, the conversions and the value cells.
// Only libvcos includes this.

#pragma once

#include "platform/objects/class.hpp"
#include "platform/runtime/call.hpp"

namespace vcos {

// The first overload that accepts the input count. If none does, it is the predefined error 1.
COSClass::Method chooseOverload(std::vector<COSClass::Method> const& overloads, std::size_t inputCount);

// The method as runtime::invoke takes it. A package function is a static method without an owner.
runtime::Function asFunction(COSClass::Method const& method);

void checkNotDestroyed(COSInterface const& object);

}  // namespace vcos
