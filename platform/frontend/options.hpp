// What steers a run of the front end.

#pragma once

#include <string>
#include <vector>

#include "platform/foundation/i18n.hpp"

namespace cxxfe::mi {

enum class Language { kByFileName, kC, kCxx };

struct VX_EXPORT FrontEndOptions {
  virtual ~FrontEndOptions() = default;

  Language language = Language::kByFileName;  // a text, having no name, is then C
  std::vector<std::string> defines;           // "NAME", "NAME=value" or "NAME(x)=value"
  std::vector<fl::ustring> includePaths;
  std::vector<fl::ustring> systemIncludePaths;
  std::vector<std::string> ignoredWarnings;  // names of groups, such as "unused-variable"
  bool dependenciesOnly = false;             // stop after preprocessing
  bool keepComments = false;
  bool allWarnings = false;
};

}  // namespace cxxfe::mi
