// How video readers fail. All of these classes live in the framework's library, so an exception may outlive
// the plug-in that threw it.

#pragma once

#include <stdexcept>
#include <string>

#include "platform/foundation/export.hpp"

namespace multimedia::reader::plugin {

class VX_EXPORT Exception : public std::runtime_error {
 public:
  Exception(std::string const& message, std::string identifier);
  ~Exception() override;

  // Names the kind of failure, as in "ReadFailed". Unlike the class, it survives a trip between threads.
  std::string const& identifier() const { return identifier_; }

 private:
  std::string identifier_;
};

#define VX_READER_EXCEPTION(Name, ...)      \
  class VX_EXPORT Name : public Exception { \
   public:                                  \
    explicit Name(__VA_ARGS__);             \
    ~Name() override;                       \
  }

VX_READER_EXCEPTION(InitializationFailedException, void);
VX_READER_EXCEPTION(NoVideoException, void);
VX_READER_EXCEPTION(NoVideoOrAudioException, void);
VX_READER_EXCEPTION(FileCorruptException, void);
VX_READER_EXCEPTION(ReadFailedException, void);
VX_READER_EXCEPTION(ReadCancelledException, void);
VX_READER_EXCEPTION(SeekFailedException, void);
VX_READER_EXCEPTION(BitDepthException, void);
VX_READER_EXCEPTION(ColorspaceConversionException, void);
VX_READER_EXCEPTION(PluginRequirementException, std::string const& message);
VX_READER_EXCEPTION(UnexpectedException, std::string const& message);

#undef VX_READER_EXCEPTION

}  // namespace multimedia::reader::plugin
