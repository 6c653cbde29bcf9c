// One type of audio file, known by its file-name extension, which has no dot: "wav".

#pragma once

#include <string>

#include "platform/foundation/export.hpp"

namespace audio::file {

class VX_EXPORT FormatInfo {
 public:
  explicit FormatInfo(std::string extension);
  FormatInfo(FormatInfo const&) = default;
  FormatInfo& operator=(FormatInfo const&) = default;
  virtual ~FormatInfo();

  std::string const& getExtension() const { return extension_; }

  // Equality ignores case, by the global locale. The order is that of the bytes, so it does not.
  bool operator==(FormatInfo const& other) const;
  bool operator<(FormatInfo const& other) const { return extension_ < other.extension_; }

 private:
  std::string extension_;
};

}  // namespace audio::file
