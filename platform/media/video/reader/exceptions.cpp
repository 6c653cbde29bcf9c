/*
 * Gives each kind of reader failure its message and its identifier, which the macro makes from the
 * class name without its ending: ReadFailedException answers "ReadFailed".
 */
#include "platform/media/video/reader/exceptions.hpp"

#include <utility>

namespace multimedia::reader::plugin {

Exception::Exception(std::string const& message, std::string identifier)
    : runtime_error(message), identifier_(std::move(identifier)) {}
Exception::~Exception() = default;

// The argument void becomes an empty parameter list. The last definition lacks its semicolon,
// which each use supplies.
#define VX_DEFINE(Kind, message, ...)                                          \
  Kind##Exception::Kind##Exception(__VA_ARGS__) : Exception(message, #Kind) {} \
  Kind##Exception::~Kind##Exception() = default

VX_DEFINE(InitializationFailed, "The file could not be opened for reading.", void);
VX_DEFINE(NoVideo, "The file holds no video.", void);
VX_DEFINE(NoVideoOrAudio, "The file holds neither video nor audio.", void);
VX_DEFINE(FileCorrupt, "The file is damaged.", void);
VX_DEFINE(ReadFailed, "A frame could not be read.", void);
VX_DEFINE(ReadCancelled, "Reading was cancelled.", void);
VX_DEFINE(SeekFailed, "The given time could not be reached.", void);
VX_DEFINE(BitDepth, "The samples of the file have more than 16 bits.", void);
VX_DEFINE(ColorspaceConversion, "The colours of the file cannot be converted.", void);
// Here the message is the name of the constructor's own parameter, so the text of whoever throws
// is passed on.
VX_DEFINE(PluginRequirement, message, std::string const& message);
VX_DEFINE(Unexpected, message, std::string const& message);

}  // namespace multimedia::reader::plugin
