// A sound card in memory, which the real PortAudio reaches through the real ALSA. It has the devices
// "speaker", "microphone" and, with both directions, "default". One stream at a time may be open on it.
//
// Its clock ticks once a period, in real time, but waits for a late callback. So the card itself never drops
// a frame, however loaded the machine is. The clock can also be held and stepped.

#pragma once

#include <cstddef>
#include <string>

#include "platform/foundation/export.hpp"

namespace test::card {

inline constexpr int kMaxChannels = 8;

// Writes the card's configuration to the file and points ALSA at it. Call it before PortAudio is initialised.
VX_EXPORT void install(std::string const& configFile);

// Holds the clock and forgets what was played. The card will capture these bytes, then zeros.
VX_EXPORT void reset(std::string toCapture = {});

// Lets the clock run. PortAudio cannot stop a stream while it is held.
VX_EXPORT void run();

// Lets the held clock run for that many frames, and returns when their callbacks are over.
VX_EXPORT void step(std::size_t frames);

// All that the card has been given to play.
VX_EXPORT std::string played();

}  // namespace test::card
