#include "media/audio/devices/error_text.hpp"

#include <cstdarg>
#include <cstdio>

#include "media/audio/devices/interfaces.hpp"

namespace multimedia::audiodevice {

void writeError(char* err, char const* pattern, ...) {
  if (!err) return;
  std::va_list arguments;
  va_start(arguments, pattern);
  std::vsnprintf(err, kAudioErrorBufferSize, pattern, arguments);
  va_end(arguments);
}

void writePortAudioError(char* err, PaError code) {
  writeError(err, "PortAudio Error: %s\n", Pa_GetErrorText(code));
}

}  // namespace multimedia::audiodevice
