/*
 * Answers questions about movie types from one constant table, which is searched by identifier.
 * The list of openable types is the table's first column, so a new row makes a type openable and
 * describes it at once. Unknown identifiers are no error: they have no extension and no
 * description, and conform only to themselves.
 */
#include "platform/media/video/qtkit/movie_types.hpp"

#include <algorithm>

namespace qtkit {
namespace {

// The views and pointers refer to string constants, so they never dangle.
struct Type {
  std::string_view identifier;
  std::string_view conformsTo;
  char const* extension;
  char const* description;
};

// Each is read by one of the demuxers that demuxer.cpp allows.
constexpr Type kTypes[] = {
    {"vexor.mov", kUTTypeMovie, "mov", "QuickTime movie"},
    {"vexor.mp4", kUTTypeMovie, "mp4", "MPEG-4 movie"},
    {"vexor.m4v", kUTTypeMovie, "m4v", "MPEG-4 video"},
    {"vexor.m4a", "public.audio", "m4a", "MPEG-4 audio"},
    {"vexor.3gp", kUTTypeMovie, "3gp", "3GPP movie"},
    {"vexor.avi", kUTTypeMovie, "avi", "AVI movie"},
    {"vexor.mkv", kUTTypeMovie, "mkv", "Matroska movie"},
    {"vexor.webm", kUTTypeMovie, "webm", "WebM movie"},
    {"vexor.mpg", kUTTypeMovie, "mpg", "MPEG movie"},
    {"vexor.ts", kUTTypeMovie, "ts", "MPEG transport stream"},
    {"vexor.dv", kUTTypeMovie, "dv", "DV movie"},
    {"vexor.flv", kUTTypeMovie, "flv", "FLV movie"},
    {"vexor.wmv", kUTTypeMovie, "wmv", "WMV movie"},
    {"vexor.ogv", kUTTypeMovie, "ogv", "Ogg movie"},
};

// Null if the identifier is not in the table. The match is exact, including upper and lower case.
Type const* find(std::string_view identifier) {
  Type const* const type = std::ranges::find(kTypes, identifier, &Type::identifier);
  return type == std::end(kTypes) ? nullptr : type;
}

}  // namespace

std::vector<std::string> openableTypes() {
  std::vector<std::string> identifiers;
  for (Type const& type : kTypes) identifiers.emplace_back(type.identifier);
  return identifiers;
}

// Looks one step up and no further: "vexor.m4a" conforms to itself and to "public.audio", and to
// nothing else. The comparison with itself comes first, so it also holds for types outside the
// table.
bool UTTypeConformsTo(std::string_view type, std::string_view general) {
  Type const* const known = find(type);
  return type == general || (known && known->conformsTo == general);
}

// The tag class makes no difference: the answer is the file extension without a dot, such as "mkv"
// for "vexor.mkv".
std::optional<std::string> UTTypeCopyPreferredTagWithClass(std::string_view type, UTTagClass) {
  if (Type const* const known = find(type)) return known->extension;
  return {};
}

std::optional<std::string> UTTypeCopyDescription(std::string_view type) {
  if (Type const* const known = find(type)) return known->description;
  return {};
}

}  // namespace qtkit
