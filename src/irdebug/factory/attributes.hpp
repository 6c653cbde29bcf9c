// The attribute words with which properties and methods are declared.

#pragma once

#include <cstdint>

#include "platform/objects/access.hpp"

namespace vcos::factory {

struct AttributeWord {
  std::uint32_t word = 0;

  bool has(std::uint32_t bit) const { return (word & bit) != 0; }

  // Access takes three bits in a row: none, protected, private.
  MemberAccess access(std::uint32_t noneBit) const {
    if (has(noneBit << 1)) return MemberAccess::kProtected;
    if (has(noneBit << 2)) return MemberAccess::kPrivate;
    return has(noneBit) ? MemberAccess::kNone : MemberAccess::kPublic;
  }
};

struct PropertyAttributes : AttributeWord {
  enum Bit : std::uint32_t {
    kSealed = 1 << 0,
    kInitAllowed = 1 << 1,
    kDefaultAllowed = 1 << 2,
    kResetAllowed = 1 << 3,
    kAbstract = 1 << 4,
    kTransient = 1 << 5,
    kCopyAllowed = 1 << 6,
    kListenerGetAllowed = 1 << 7,
    kListenerSetAllowed = 1 << 8,
    kInspectAllowed = 1 << 9,
    kAbortSet = 1 << 10,
    kHidden = 1 << 11,
    kStatic = 1 << 12,
    kDependent = 1 << 13,
    kGrandfathered = 1 << 14,
    kCanContainInterfaces = 1 << 15,
    kNoGetAccess = 1 << 20,
    kNoSetAccess = 1 << 23,
  };

  PropertyAttributes(std::uint32_t bits = 0) : AttributeWord{bits} {}
};

struct MethodAttributes : AttributeWord {
  enum Bit : std::uint32_t {
    kUnlocked = 1 << 0,
    kHidden = 1 << 1,
    kSealed = 1 << 2,
    kStatic = 1 << 3,
    kAbstract = 1 << 4,
    kDestructible = 1 << 5,
    kNoAccess = 1 << 6,
    kOverridesAllSignatures = 1 << 9,
    // A plain function is an instance method, whose first argument is the array that it is called on.
    kTakesSelf = 1 << 12,
  };

  MethodAttributes(std::uint32_t bits = 0) : AttributeWord{bits} {}

  bool isLocked() const { return !has(kUnlocked); }
  bool doesMethodOverrideAllSignatures() const { return has(kOverridesAllSignatures); }
};

}  // namespace vcos::factory
