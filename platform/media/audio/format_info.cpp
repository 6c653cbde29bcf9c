/*
 * Compares audio file types by their extensions, ignoring case.
 */
#include "platform/media/audio/format_info.hpp"

#include <algorithm>
#include <locale>
#include <utility>

namespace audio::file {

FormatInfo::FormatInfo(std::string extension) : extension_(std::move(extension)) {}

FormatInfo::~FormatInfo() = default;

bool FormatInfo::operator==(FormatInfo const& other) const {
  std::locale const locale;
  // Given both ends, std::equal also compares lengths: "wav" equals "WAV" but not "wave".
  return std::equal(extension_.begin(), extension_.end(), other.extension_.begin(), other.extension_.end(),
                    [&](char a, char b) { return std::toupper(a, locale) == std::toupper(b, locale); });
}

}  // namespace audio::file
