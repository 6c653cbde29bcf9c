/*
 * Registers an ALSA plugin whose samples go to one string and come from another. The stream's poll
 * loop drives it: a timer expiry wakes the loop, the poll callback ticks the clock and marks both
 * directions due, and the transfer callback moves the samples and clears the mark. The test's
 * thread steers this through `state`, which both sides touch under its mutex. The frame budget in
 * it decides whether an expiry moves the card or only reports it idle.
 */
#include "tests/audio/virtual_card.hpp"

#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>
#include <sys/timerfd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/shared_library.hpp"

namespace {

// One direction of the open stream.
struct Pcm {
  ~Pcm() { close(timer); }

  // ALSA keeps a pointer to this member, so a Pcm must stay at one address while its handle is
  // open.
  snd_pcm_ioplug_t io{};
  int timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  // Frames since the last prepare, not wrapped at the buffer's end.
  snd_pcm_uframes_t position = 0;
  bool due = false;  // The clock has ticked, and PortAudio has not yet moved the samples.
};

// Ticks subtract from this as well, but at 96000 frames a second it would last about three million
// years.
constexpr std::int64_t kEndless = INT64_MAX;

struct State {
  std::mutex mutex;
  std::condition_variable becameIdle;
  // In the order of opening; the first one drives the clock. The pointers do not own: release()
  // erases and frees each.
  std::vector<Pcm*> pcms;
  std::int64_t framesToRun = 0;
  bool idle = false;
  std::string played;
  std::string toCapture;
  std::size_t captured = 0;
} state;

Pcm& pcmOf(snd_pcm_ioplug_t* io) { return *static_cast<Pcm*>(io->private_data); }

bool plays(snd_pcm_ioplug_t const& io) { return io.stream == SND_PCM_STREAM_PLAYBACK; }

// Both directions move together, by a whole period, or PortAudio would fill the gap with silence.
void tick(snd_pcm_uframes_t period) {
  // An expiry that finds samples still waiting is dropped and not made up later, so a late
  // callback delays the card instead of overrunning it.
  if (std::any_of(state.pcms.begin(), state.pcms.end(), [](Pcm const* pcm) { return pcm->due; })) return;
  // Tested before the subtraction, so a step is rounded up to whole periods. With a period of 64,
  // step(100) leaves 36 and then -28, and the third tick reports idle. By then the samples of the
  // second have been moved.
  if (state.framesToRun <= 0) {
    state.idle = true;
    state.becameIdle.notify_all();
    return;
  }
  state.framesToRun -= static_cast<std::int64_t>(period);
  for (Pcm* const pcm : state.pcms) {
    pcm->position += period;
    // Playback halts at the last frame written, as a position beyond it would count as an
    // underrun.
    if (plays(pcm->io)) pcm->position = std::min(pcm->position, snd_pcm_uframes_t{pcm->io.appl_ptr});
    pcm->due = true;
  }
}

int prepare(snd_pcm_ioplug_t* io) {
  std::lock_guard const lock(state.mutex);
  pcmOf(io).position = 0;
  pcmOf(io).due = false;
  // Multiplying first keeps the fraction: 480 frames at 48000 give 10'000'000 ns, where dividing
  // first would give 0.
  std::int64_t const nanoseconds = io->period_size * 1'000'000'000 / io->rate;
  timespec const period = {nanoseconds / 1'000'000'000, nanoseconds % 1'000'000'000};
  // The first value is the delay to the first expiry and must not be zero, which would disarm the
  // timer.
  itimerspec const schedule = {period, period};
  return timerfd_settime(pcmOf(io).timer, 0, &schedule, nullptr) == 0 ? 0 : -errno;
}

int pollEvents(snd_pcm_ioplug_t* io, pollfd*, unsigned, unsigned short* events) {
  Pcm& pcm = pcmOf(io);
  std::uint64_t expirations = 0;
  // Reading clears the expiry count, or poll would return at once for ever. Several missed
  // expiries come back as one read and make one tick.
  bool const expired = read(pcm.timer, &expirations, sizeof expirations) > 0;

  std::lock_guard const lock(state.mutex);
  // PortAudio asks the directions in the order in which it opened them, so it finds both due at once.
  if (expired && &pcm == state.pcms.front()) tick(io->period_size);
  *events = !pcm.due ? 0 : plays(*io) ? POLLOUT : POLLIN;
  return 0;
}

snd_pcm_sframes_t pointer(snd_pcm_ioplug_t* io) {
  std::lock_guard const lock(state.mutex);
  return static_cast<snd_pcm_sframes_t>(pcmOf(io).position);
}

snd_pcm_sframes_t transfer(snd_pcm_ioplug_t* io, snd_pcm_channel_area_t const* areas,
                           snd_pcm_uframes_t offset, snd_pcm_uframes_t frames) {
  // ALSA gives `first` and `step` in bits. For 16-bit stereo the step is 32, so an offset of 10
  // frames is 40 bytes.
  char* const samples = static_cast<char*>(areas->addr) + (areas->first + offset * areas->step) / 8;
  std::size_t const size = frames * areas->step / 8;

  std::lock_guard const lock(state.mutex);
  if (plays(*io)) {
    state.played.append(samples, size);
  } else {
    // The zeros go in first, so whatever the copy cannot fill stays zero. `captured` never exceeds
    // the string's size, which copy() would answer with an exception.
    std::fill_n(samples, size, 0);
    state.captured += state.toCapture.copy(samples, size, state.captured);
  }
  pcmOf(io).due = false;
  return static_cast<snd_pcm_sframes_t>(frames);
}

int release(snd_pcm_ioplug_t* io) {
  // Declared before the lock, so it is destroyed after it: the Pcm leaves the list under the mutex
  // and is freed once the mutex is released.
  std::unique_ptr<Pcm> const pcm(&pcmOf(io));
  std::lock_guard const lock(state.mutex);
  std::erase(state.pcms, pcm.get());
  return 0;
}

constexpr snd_pcm_ioplug_callback_t kCallbacks = [] {
  snd_pcm_ioplug_callback_t callbacks{};
  // Nothing to do here: prepare arms the timer, and the frame budget decides whether the card
  // moves.
  callbacks.start = callbacks.stop = [](snd_pcm_ioplug_t*) { return 0; };
  callbacks.prepare = prepare;
  callbacks.poll_revents = pollEvents;
  callbacks.pointer = pointer;
  callbacks.transfer = transfer;
  callbacks.close = release;
  return callbacks;
}();

// PortAudio would convert, and dither, a format that is not offered.
void offerFormats(snd_pcm_ioplug_t* io) {
  // transfer() relies on this: it takes the first channel's area as the start of whole frames.
  unsigned const access[] = {SND_PCM_ACCESS_RW_INTERLEAVED};
  unsigned const formats[] = {SND_PCM_FORMAT_FLOAT_LE, SND_PCM_FORMAT_U8, SND_PCM_FORMAT_S16_LE,
                              SND_PCM_FORMAT_S24_3LE, SND_PCM_FORMAT_S32_LE};
  snd_pcm_ioplug_set_param_list(io, SND_PCM_IOPLUG_HW_ACCESS, std::size(access), access);
  snd_pcm_ioplug_set_param_list(io, SND_PCM_IOPLUG_HW_FORMAT, std::size(formats), formats);
  snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_CHANNELS, 1, test::card::kMaxChannels);
  snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_RATE, 8000, 96000);
  snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_PERIOD_BYTES, 32, 1 << 16);
  snd_pcm_ioplug_set_param_minmax(io, SND_PCM_IOPLUG_HW_PERIODS, 2, 64);
}

}  // namespace

#pragma GCC visibility push(default)
extern "C" {

SND_PCM_PLUGIN_DEFINE_FUNC(virtualcard) {
  static_cast<void>(root);
  char const* const refusal = stream == SND_PCM_STREAM_PLAYBACK ? "no_playback" : "no_capture";
  // The key's presence is enough, whatever its value. "speaker" carries no_capture, so opening it
  // for capture fails here.
  if (snd_config_search(conf, refusal, nullptr) == 0) return -ENOENT;

  auto pcm = std::make_unique<Pcm>();
  snd_pcm_ioplug_t& io = pcm->io;
  io.version = SND_PCM_IOPLUG_VERSION;
  io.name = "Virtual card";
  io.flags = SND_PCM_IOPLUG_FLAG_BOUNDARY_WA;  // The position does not wrap at the buffer's end.
  io.poll_fd = pcm->timer;
  io.poll_events = POLLIN;
  io.callback = &kCallbacks;
  io.private_data = pcm.get();
  if (int const code = snd_pcm_ioplug_create(&io, name, stream, mode); code < 0) return code;
  offerFormats(&io);
  *pcmp = io.pcm;

  std::lock_guard const lock(state.mutex);
  // From here the ALSA handle owns the Pcm, and its close callback frees it. On the earlier
  // returns the unique_ptr still does.
  state.pcms.push_back(pcm.release());
  return 0;
}

SND_PCM_PLUGIN_SYMBOL(virtualcard)
}
#pragma GCC visibility pop

// The plugin's library is the module that holds `state`, so the callbacks ALSA loads and the
// functions below share one card.
void test::card::install(std::string const& configFile) {
  // Debian's PortAudio aborts unless at least one device fails to open.
  std::ofstream(configFile) << "pcm_type.virtualcard { lib \"" << utModuleNameFromAddress(&state) << "\" }\n"
                            << "pcm.absent { type hw card 31 }\n"
                               "pcm.speaker { type virtualcard no_capture 1 }\n"
                               "pcm.microphone { type virtualcard no_playback 1 }\n"
                               "pcm.default { type virtualcard }\n";
  setenv("ALSA_CONFIG_PATH", configFile.c_str(), 1);
}

void test::card::reset(std::string toCapture) {
  std::lock_guard const lock(state.mutex);
  state.framesToRun = 0;
  state.played.clear();
  state.toCapture = std::move(toCapture);
  state.captured = 0;
}

void test::card::run() {
  std::lock_guard const lock(state.mutex);
  state.framesToRun = kEndless;
}

void test::card::step(std::size_t frames) {
  std::unique_lock lock(state.mutex);
  state.framesToRun = static_cast<std::int64_t>(frames);
  // Every expiry of a held clock sets this again, so a stale true would end the wait at once. Only
  // the timer of a prepared stream can set it.
  state.idle = false;
  state.becameIdle.wait(lock, [] { return state.idle; });
}

std::string test::card::played() {
  std::lock_guard const lock(state.mutex);
  return state.played;
}
