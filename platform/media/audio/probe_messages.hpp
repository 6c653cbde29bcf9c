// Keeps ALSA and JACK from writing to the standard error while a sound library looks for devices.
//
// On a machine without a sound card or a JACK server, finding that out makes the two libraries print some
// sixty lines, none of which is an error of the caller's. While the probe runs, what they report is kept
// instead and handed back, for the caller to show if the probe itself fails. Afterwards, also when the probe
// throws, ALSA has its own handler again and JACK one that writes to the standard error, as JACK's own does.
//
// ALSA and JACK each have one handler per process, so probes may not run at the same time, and the library
// that links this one must stay loaded once it has probed. JACK is only reached if something else, such as
// PortAudio, has loaded it already.

#pragma once

#include <functional>
#include <string>

namespace tamutil {

// Runs the probe and answers what ALSA and JACK reported meanwhile, a line for each message.
std::string keepMessagesOf(std::function<void()> const& probe);

}  // namespace tamutil
