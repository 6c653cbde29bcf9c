// The words in which the host sees a number's stored integers.

#pragma once

#include "fixednum/common.hpp"

namespace fixednum {

inline std::size_t wordsPerPart(Number const& number) { return (number.getBytesPerPart() + 7) / 8; }

// Answers visitor<Word>() for the number's word type. Beyond 64 bits the words are unsigned.
template <class Visitor>
auto visitContainer(Number const& number, Visitor visitor) {
  auto const visit = [&]<class Signed>(Signed) {
    return number.isSigned() ? visitor.template operator()<Signed>()
                             : visitor.template operator()<std::make_unsigned_t<Signed>>();
  };
  int const bits = number.getWordLength();
  if (bits <= 8) return visit(std::int8_t{});
  if (bits <= 16) return visit(std::int16_t{});
  if (bits <= 32) return visit(std::int32_t{});
  if (bits <= 64) return visit(std::int64_t{});
  return visitor.template operator()<std::uint64_t>();
}

}  // namespace fixednum
