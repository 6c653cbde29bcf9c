// The cell in which a value crosses between the system and a member: one 64-bit word that owns nothing. The
// declared type (see types.hpp) says what is in it.
//
//   outputs[0] = qxCreateString("done");               // an array
//   outputs[0] = COSValue::of(2.5);                    // "double scalar"
//   auto count = inputs[1].as<std::int32_t>();         // "int32 scalar"

#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

struct qxArray;

namespace vcos {

class COSValue {
 public:
  // The word 0, which is also the null array.
  COSValue() = default;
  COSValue(qxArray* array) : word_(reinterpret_cast<std::uintptr_t>(array)) {}

  // T is bool, an integer or enumeration (extended by its sign), double or qxArray*.
  template <class T>
  static COSValue of(T value) {
    COSValue cell;
    if constexpr (std::is_pointer_v<T>) {
      cell = value;
    } else if constexpr (std::is_floating_point_v<T>) {
      cell.word_ = std::bit_cast<std::uint64_t>(value);
    } else {
      cell.word_ = static_cast<std::uint64_t>(value);
    }
    return cell;
  }

  // Any word but 0 is true. An integer is the word's low bits, an enumeration its low 32.
  template <class T>
  T as() const {
    if constexpr (std::is_pointer_v<T>) {
      return array();
    } else if constexpr (std::is_floating_point_v<T>) {
      return std::bit_cast<T>(word_);
    } else if constexpr (std::is_enum_v<T>) {
      return static_cast<T>(static_cast<std::int32_t>(word_));
    } else {
      return static_cast<T>(word_);
    }
  }

  qxArray* array() const { return reinterpret_cast<qxArray*>(word_); }

 private:
  std::uint64_t word_ = 0;
};

}  // namespace vcos
