// The usual form of a tick log's timestamp, such as "2021-Mar-05 10:01:02.25", read by hand.
//
// What a timestamp is, is decided by Boost's stream input of a ptime with its default format. This reads only
// the usual form, and answers nothing for every other text, however close, so that the caller hands it to
// Boost: special values, other separators, a numeric month, an invalid date. Where it does answer, Boost
// would have taken the same characters and made the same time.

#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ticks {

struct Timestamp {
  std::size_t length = 0;  // of the text it was read from
  int year = 0;
  int month = 0;
  int day = 0;
  int hours = 0;  // Boost takes any two digits here, and in the minutes and seconds
  int minutes = 0;
  int seconds = 0;
  std::int64_t fraction = 0;  // in units of the time resolution

  boost::posix_time::ptime time() const {
    using namespace boost;
    gregorian::date const date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                               static_cast<unsigned short>(day));
    return {date, posix_time::time_duration(hours, minutes, seconds, fraction)};
  }
};

namespace detail {

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number that `count` digits at `text` make, or -1 if one of them is not a digit.
inline int digits(char const* text, int count) {
  int value = 0;
  for (int i = 0; i < count; ++i) {
    if (!isDigit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// 1 to 12 for the English abbreviation in the case the log writes it, otherwise 0.
inline int month(std::string_view name) {
  constexpr std::string_view kNames = "JanFebMarAprMayJunJulAugSepOctNovDec";
  for (int i = 0; i < 12; ++i) {
    if (kNames.substr(static_cast<std::size_t>(i) * 3, 3) == name) return i + 1;
  }
  return 0;
}

inline bool isValidDate(int year, int month, int day) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool const leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  int const last = kDays[month - 1] + (month == 2 && leap);
  return year >= 1400 && year <= 9999 && day >= 1 && day <= last;
}

// Boost keeps as many digits as the resolution has, and scales a shorter fraction up to it.
inline std::int64_t fraction(std::string_view digits) {
  auto const precision = static_cast<std::size_t>(boost::posix_time::time_duration::num_fractional_digits());
  std::int64_t value = 0;
  for (std::size_t i = 0; i < precision; ++i) value = value * 10 + (i < digits.size() ? digits[i] - '0' : 0);
  return value;
}

}  // namespace detail

// Reads "YYYY-Mon-DD HH:MM:SS", then a '.' and any number of digits if they follow. It answers only when
// `text` goes on beyond the timestamp, since until the next character is known, the end is not.
inline std::optional<Timestamp> readUsualTimestamp(std::string_view text) {
  using namespace detail;
  constexpr std::size_t kLength = 20;  // "2021-Mar-05 10:01:02"
  if (text.size() <= kLength) return {};
  char const* const p = text.data();
  if (p[4] != '-' || p[8] != '-' || p[11] != ' ' || p[14] != ':' || p[17] != ':') return {};

  Timestamp stamp;
  stamp.year = digits(p, 4);
  stamp.month = month(text.substr(5, 3));
  stamp.day = digits(p + 9, 2);
  stamp.hours = digits(p + 12, 2);
  stamp.minutes = digits(p + 15, 2);
  stamp.seconds = digits(p + 18, 2);
  if (stamp.year < 0 || stamp.month == 0 || stamp.day < 0 || stamp.hours < 0 || stamp.minutes < 0 ||
      stamp.seconds < 0 || !isValidDate(stamp.year, stamp.month, stamp.day)) {
    return {};
  }

  stamp.length = kLength;
  if (p[kLength] == '.') {
    std::size_t end = kLength + 1;
    while (end < text.size() && isDigit(p[end])) ++end;
    if (end == text.size()) return {};
    stamp.fraction = fraction(text.substr(kLength + 1, end - kLength - 1));
    stamp.length = end;
  }
  return stamp;
}

}  // namespace ticks
