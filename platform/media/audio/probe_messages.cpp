#include "platform/media/audio/probe_messages.hpp"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace tamutil {
namespace {

using JackHandler = void (*)(char const*);
using SetJackHandler = void (*)(JackHandler);

std::mutex kept_mutex;
std::string* kept = nullptr;  // while a probe runs

// A JACK thread may still report after the probe; that goes where JACK's own handler would send it.
void keep(std::string const& line) {
  std::lock_guard const lock(kept_mutex);
  if (!kept) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return;
  }
  *kept += line;
  *kept += '\n';
}

void keepAlsa(char const* file, int line, char const* function, int err, char const* format, ...) {
  char text[1024];
  std::va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  // Any code may call the handler, which ALSA exports, so the place may be missing.
  std::string message = std::string("ALSA ") + (file ? file : "?") + ':' + std::to_string(line) + " (" +
                        (function ? function : "?") + ") " + text;
  if (err) message += std::string(": ") + snd_strerror(err);
  keep(message);
}

void keepJack(char const* text) { keep(std::string("JACK ") + text); }

void printJack(char const* text) { std::fprintf(stderr, "%s\n", text); }

// JACK's error and information handlers are set together. Only a JACK that is loaded already is reached:
// loading it here would start what the sound library may never use.
void setJackHandlers(JackHandler handler) {
  void* const jack = dlopen("libjack.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (!jack) return;
  for (char const* name : {"jack_set_error_function", "jack_set_info_function"}) {
    if (auto const set = reinterpret_cast<SetJackHandler>(dlsym(jack, name))) set(handler);
  }
  dlclose(jack);
}

void setKept(std::string* text) {
  std::lock_guard const lock(kept_mutex);
  kept = text;
}

void stopKeeping() {
  snd_lib_error_set_handler(nullptr);
  setJackHandlers(printJack);
  setKept(nullptr);
}

}  // namespace

std::string keepMessagesOf(std::function<void()> const& probe) {
  std::string messages;
  setKept(&messages);
  snd_lib_error_set_handler(keepAlsa);
  setJackHandlers(keepJack);
  try {
    probe();
  } catch (...) {
    stopKeeping();
    throw;
  }
  stopKeeping();
  return messages;
}

}  // namespace tamutil
