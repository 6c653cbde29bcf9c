// How an audio-file plug-in turns a file down. The classes' code lies in libaudiofmt, so an exception may
// outlive the plug-in that threw it.

#pragma once

#include <stdexcept>
#include <string>

#include "platform/foundation/export.hpp"

namespace audio::file::plugin {

// Thrown as it is, it says that something is wrong with the file.
class VX_EXPORT Exception : public std::runtime_error {
 public:
  Exception(std::string name, std::string const& text);
  ~Exception() override;

  char const* name() const { return name_.c_str(); }

 private:
  std::string name_;
};

// These two say only that the file is not of a type that the plug-in deals with.
class VX_EXPORT ReadNotSupportedException : public Exception {
 public:
  ReadNotSupportedException();
  ~ReadNotSupportedException() override;
};

class VX_EXPORT WriteNotSupportedException : public Exception {
 public:
  WriteNotSupportedException();
  ~WriteNotSupportedException() override;
};

}  // namespace audio::file::plugin
