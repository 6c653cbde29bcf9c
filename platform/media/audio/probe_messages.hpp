// Keeps ALSA and JACK from writing to the standard error while a sound library looks for devices.
//
// On a machine without a sound card or a JACK server, finding that out makes the two libraries print some
// sixty lines, none of which is an error of the caller's. While a ProbeMessages lives, what they report is
// kept in it instead; the caller shows it when the probe itself fails. Its end gives ALSA back its own
// handler and JACK one that writes to the standard error, as JACK's own does.
//
// ALSA and JACK each have one handler per process, so at most one ProbeMessages may live at a time, and the
// library that links this one must stay loaded once it has lived. JACK is only reached if something else,
// such as PortAudio, has loaded it already.

#pragma once

#include <string>

namespace tamutil {

class ProbeMessages {
 public:
  ProbeMessages();
  ~ProbeMessages();
  ProbeMessages(ProbeMessages const&) = delete;
  ProbeMessages& operator=(ProbeMessages const&) = delete;

  // What the libraries have reported so far, a line for each message.
  std::string text() const;
};

}  // namespace tamutil
