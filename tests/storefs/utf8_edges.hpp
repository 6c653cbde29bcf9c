// Characters at the edges of each length's range, the sequences just beyond those edges, and broken ones:
// what a decoder of UTF-8 is most likely to get wrong.

#pragma once

namespace test {

inline char const* const kUtf8Edges[] = {
    "é",
    "€",
    "中",
    "\U0001F600",
    "\uFEFF",
    "\xC2\x80",
    "\xDF\xBF",
    "\xE0\xA0\x80",
    "\xED\x9F\xBF",
    "\xEE\x80\x80",
    "\xEF\xBF\xBF",
    "\xF0\x90\x80\x80",
    "\xF4\x8F\xBF\xBF",
    "\xC0\x80",
    "\xC1\xBF",
    "\xE0\x9F\xBF",
    "\xED\xA0\x80",
    "\xF0\x8F\xBF\xBF",
    "\xF4\x90\x80\x80",
    "\xF5\x80",
    "\xC3",
    "\xE2\x82",
    "\xF0\x9F\x98",
    "\x80",
    "\xFF",
    "\xC3\xA9\x80",
    "\x7F",
};

}  // namespace test
