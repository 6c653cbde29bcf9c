// Comparisons of scheme names.

#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace storefs::strutils {

inline bool IsEqual(std::u16string_view a, std::u16string_view b) { return a == b; }

inline bool IsEqualCI(std::u16string_view a, std::u16string_view b) {
  // std::tolower is not defined beyond one byte.
  auto const lower = [](char16_t unit) { return unit <= 0xFF ? std::tolower(unit) : unit; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

}  // namespace storefs::strutils
