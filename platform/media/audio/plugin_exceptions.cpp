/*
 * Builds the exceptions with which a plug-in refuses a file, each with a short name and a readable
 * text.
 */
#include "platform/media/audio/plugin_exceptions.hpp"

#include <utility>

namespace audio::file::plugin {

Exception::Exception(std::string name, std::string const& text)
    : std::runtime_error(text), name_(std::move(name)) {}

// Being defined here, it keeps the vtable in this library, where it outlasts an unloaded plug-in.
Exception::~Exception() = default;

ReadNotSupportedException::ReadNotSupportedException()
    : Exception("ReadNotSupported", "The plug-in does not read this type of file.") {}

ReadNotSupportedException::~ReadNotSupportedException() = default;

WriteNotSupportedException::WriteNotSupportedException()
    : Exception("WriteNotSupported", "The plug-in does not write this type of file.") {}

WriteNotSupportedException::~WriteNotSupportedException() = default;

}  // namespace audio::file::plugin
