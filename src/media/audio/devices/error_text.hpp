// Writing into a caller's error buffer, which is null or has kAudioErrorBufferSize characters.

#pragma once

#include <portaudio.h>

#include "platform/foundation/export.hpp"

namespace multimedia::audiodevice {

[[gnu::format(printf, 2, 3)]] VX_EXPORT void writeError(char* err, char const* pattern, ...);

void writePortAudioError(char* err, PaError code);

}  // namespace multimedia::audiodevice
