// The integers that the core computes with, and their way out of a number's buffer and back. An operation is
// written once, and runs on the narrowest integer that holds its intermediate results. Only libfixedcore
// includes this.

#pragma once

#include <gmpxx.h>

#include <bit>
#include <cstring>

#include "platform/fixedcore/number.hpp"

namespace FXPCORE {

static_assert(std::endian::native == std::endian::little && std::is_same_v<mp_limb_t, std::uint64_t>);

using Int128 = __int128;
using BigInt = mpz_class;

template <class Int>
inline constexpr bool kIsBig = std::is_same_v<Int, BigInt>;

// Calls operation<Int>() with a type that holds magnitudes of this many bits, and has room left for rounding.
template <class Operation>
void withInteger(std::int64_t bits, Operation&& operation) {
  if (bits <= 60) return operation.template operator()<std::int64_t>();
  if (bits <= 124) return operation.template operator()<Int128>();
  operation.template operator()<BigInt>();
}

// Bits are those of the two's complement.
template <class Int>
bool testBit(Int const& value, std::int64_t bit) {
  if constexpr (kIsBig<Int>) {
    return mpz_tstbit(value.get_mpz_t(), bit);
  } else {
    return (value >> bit) & 1;
  }
}

template <class Int>
bool anyBitBelow(Int const& value, std::int64_t bit) {
  if constexpr (kIsBig<Int>) {
    return mpz_scan1(value.get_mpz_t(), 0) < static_cast<mp_bitcnt_t>(bit);
  } else {
    return (value & ((Int(1) << bit) - 1)) != 0;
  }
}

inline std::int64_t bitLength(BigInt const& value) { return mpz_sizeinbase(value.get_mpz_t(), 2); }

// Passes words on, the lowest first, either as they are or as those of the negated integer.
class WordNegator {
 public:
  explicit WordNegator(bool negate) : flip_(-static_cast<std::uint64_t>(negate)), carry_(negate) {}

  std::uint64_t operator()(std::uint64_t word) {
    std::uint64_t const result = (word ^ flip_) + carry_;
    carry_ &= result == 0;
    return result;
  }

 private:
  std::uint64_t flip_;
  std::uint64_t carry_;
};

// A slot is one real or imaginary part, counted from the start of the buffer.
inline std::size_t slotCount(Number const& number) {
  return number.getNumberOfElements() * number.getPartsPerElement();
}

class SlotReader {
 public:
  explicit SlotReader(Number const& number)
      : data_(static_cast<std::byte const*>(number.getSIArray())),
        size_(number.getBytesPerPart()),
        signed_(number.isSigned()) {}

  std::byte const* address(std::size_t slot) const { return data_ + slot * size_; }

  template <class Stored>
  Stored load(std::size_t slot) const {
    Stored value;
    std::memcpy(&value, data_ + slot * sizeof(Stored), sizeof value);
    return value;
  }

  template <class Int>
  [[gnu::always_inline]] void read(std::size_t slot, Int& value) const {
    switch (size_) {
      case 1: return readAs<std::int8_t>(slot, value);
      case 2: return readAs<std::int16_t>(slot, value);
      case 4: return readAs<std::int32_t>(slot, value);
      case 8: return readAs<std::int64_t>(slot, value);
      default: return readWords(slot, value);
    }
  }

 private:
  template <class Signed, class Int>
  void readAs(std::size_t slot, Int& value) const {
    if (signed_) {
      value = load<Signed>(slot);  // NOLINT(bugprone-signed-char-misuse): an int8_t, sign-extended
    } else {
      value = load<std::make_unsigned_t<Signed>>(slot);
    }
  }

  template <class Int>
  void readWords(std::size_t slot, Int& value) const {
    value = static_cast<Int>(load<Int128>(slot));
  }

  void readWords(std::size_t slot, BigInt& value) const {
    mp_size_t const count = size_ / sizeof(mp_limb_t);
    auto const* const words = reinterpret_cast<mp_limb_t const*>(address(slot));
    bool const negative = signed_ & (words[count - 1] >> 63);
    WordNegator magnitude(negative);
    mp_limb_t* const limbs = mpz_limbs_write(value.get_mpz_t(), count);
    for (mp_size_t i = 0; i < count; ++i) limbs[i] = magnitude(words[i]);
    mpz_limbs_finish(value.get_mpz_t(), count - 2 * count * negative);
  }

  std::byte const* data_;
  std::size_t size_;
  bool signed_;
};

class SlotWriter {
 public:
  explicit SlotWriter(Number& number)
      : data_(static_cast<std::byte*>(number.getSIArray())), size_(number.getBytesPerPart()) {}

  // From a number with parts of the same size.
  void copy(std::size_t slot, SlotReader const& source, std::size_t sourceSlot, std::size_t count = 1) const {
    if (count > 0) std::memmove(data_ + slot * size_, source.address(sourceSlot), count * size_);
  }

  template <class Stored>
  void store(std::size_t slot, Stored value) const {
    std::memcpy(data_ + slot * sizeof(Stored), &value, sizeof value);
  }

  // The value must fit the number's word.
  template <class Int>
  [[gnu::always_inline]] void write(std::size_t slot, Int const& value) const {
    switch (size_) {
      case 1: return store(slot, static_cast<std::uint8_t>(value));
      case 2: return store(slot, static_cast<std::uint16_t>(value));
      case 4: return store(slot, static_cast<std::uint32_t>(value));
      case 8: return store(slot, static_cast<std::uint64_t>(value));
      default: return store(slot, static_cast<Int128>(value));
    }
  }

  void write(std::size_t slot, BigInt const& value) const {
    WordNegator complement(sgn(value) < 0);
    auto const word = [&](std::size_t i) { return complement(mpz_getlimbn(value.get_mpz_t(), i)); };
    std::size_t const count = size_ / sizeof(mp_limb_t);
    if (count <= 1) return write(slot, word(0));
    for (std::size_t i = 0; i < count; ++i) store(slot * count + i, word(i));
  }

 private:
  std::byte* data_;
  std::size_t size_;
};

}  // namespace FXPCORE
