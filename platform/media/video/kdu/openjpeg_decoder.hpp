// The one place that calls OpenJPEG. Only the kit includes this.

#pragma once

#include <openjpeg.h>

#include <cstdint>
#include <memory>
#include <span>

namespace kdu {

// Decodes a whole code-stream. What OpenJPEG had to say, on whichever thread, goes to the sinks on this one.
std::shared_ptr<opj_image_t const> decode_codestream(std::span<std::uint8_t const> bytes, int workers,
                                                     bool resilient);

}  // namespace kdu
