// The types of file that QTMovie opens, named by uniform type identifiers.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/export.hpp"

namespace qtkit {

inline constexpr std::string_view kUTTypeMovie = "public.movie";
enum UTTagClass { kUTTagClassFilenameExtension };

// What QTMovie::movieTypesWithOptions lists. Some hold only sound.
std::vector<std::string> openableTypes();

VX_EXPORT bool UTTypeConformsTo(std::string_view type, std::string_view general);
// Nothing for an unknown type.
VX_EXPORT std::optional<std::string> UTTypeCopyPreferredTagWithClass(std::string_view type, UTTagClass);
VX_EXPORT std::optional<std::string> UTTypeCopyDescription(std::string_view type);

}  // namespace qtkit
