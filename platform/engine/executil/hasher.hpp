// A running digest of bytes, which tells whether two structures were stored alike. It is no protection
// against an attacker.

#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/foundation/export.hpp"

namespace tsexec::util::crypto {

template <int Algorithm>
class Hasher;

// CRC-32.
template <>
class VX_EXPORT Hasher<0> {
 public:
  void process(void const* bytes, std::size_t length);
  std::uint32_t value() const;

 private:
  std::uint32_t remainder_ = 0xFFFFFFFF;
};

}  // namespace tsexec::util::crypto
