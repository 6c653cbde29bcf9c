/*
 * Defines the token's members; it is unequal even to itself.
 */
#include "gpukernels/util/operation.hpp"

namespace gpuruntime::detail {

bool Opaque::operator==(Opaque const&) const { return false; }

void Opaque::assertIfConstructed() const {}

}  // namespace gpuruntime::detail
