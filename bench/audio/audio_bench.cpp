extern "C" {
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "media/audio/devices/device.hpp"
#include "platform/media/audio/audio_copy.hpp"
#include "tests/audio/card_devices.hpp"
#include "tests/support/benchmark.hpp"

namespace {

// Times the audio device's duplex callback against the length of a block, then four sample
// conversions against libswresample. Each part also checks the samples that it made, so a wrong
// result fails a requirement instead of being reported. Both sides of a conversion work on the
// same source at this one rate, so libswresample changes the format and layout and does not
// resample.
constexpr int kRate = 48000;

// Stereo duplex callbacks, beside the time that each has before the next is due. The card's clock is held, so
// PortAudio's thread stays out of the way while this one makes the calls.
void timeCallbacks() {
  constexpr int kBlock = 256;
  constexpr int kCalls = 4000;
  // 256 * 4000 = 1,024,000 frames, about 21 s of sound. The callbacks below consume exactly that
  // much, so the whole playback can be written before the first of them.
  constexpr int kFrames = kBlock * kCalls;
  test::CardDevices const list;
  auto& device = static_cast<AudioDevice&>(*list->getDevice(list.indexOf("default")));
  char err[kAudioErrorBufferSize] = "";
  for (auto const direction : {IAudioDevice::Input, IAudioDevice::Output}) {
    device.addBlockInfo(err, direction, 2, kRate, AudioDataType::Single, kBlock, kFrames);
  }
  std::vector<float> const played(2 * kFrames, 0.25f);
  device.clientWrite(err, played.data(), AudioDataType::Single, kFrames, nullptr);
  bench::require(!*err, err);

  std::vector<float> const input(2 * kBlock, 0.5f);
  std::vector<double> times(kCalls);
  for (double& time : times) {
    // A zeroed buffer for each call, made before the clock starts. A callback that leaves it alone
    // is caught below, where 0 is not 0.25; that value is exact in binary, so it can be compared
    // with ==.
    std::vector<float> output(2 * kBlock);
    auto const start = std::chrono::steady_clock::now();
    AudioDevice::paCallback(input.data(), output.data(), kBlock, nullptr, 0, &device);
    time = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    bench::require(output.back() == 0.25f, "a callback had nothing to play");
  }
  test::card::run();
  device.stop();
  device.close();

  std::sort(times.begin(), times.end());
  // 1000 * 256 / 48000 = 5.33 ms, the time that a callback has.
  double const blockMs = 1000.0 * kBlock / kRate;
  // The times are sorted by now, so the middle element is the median and the last one the worst.
  bench::report("audio", {"duplex callback, 256 frames, median", "a block's length at 48 kHz",
                          times[kCalls / 2], blockMs});
  bench::report("audio",
                {"duplex callback, 256 frames, worst", "a block's length at 48 kHz", times.back(), blockMs});
}

struct Format {
  AudioDataType type;
  AVSampleFormat peer;  // planar for a client's columns
};

template <class From, class To>
void timeConversion(std::string const& name, Format from, Format to, double amplitude) {
  constexpr int kFrames = 1 << 20;
  // Two channels of kFrames samples. A planar format takes the halves as its two columns, an
  // interleaved one takes the whole as alternating samples.
  std::vector<From> source(2 * kFrames);
  for (std::size_t i = 0; i < source.size(); ++i)
    source[i] = static_cast<From>(amplitude * std::sin(0.01 * i));
  std::vector<To> ours(source.size());
  std::vector<To> peers(source.size());

  // The last argument follows the destination: true when it is planar, as in capture, and false
  // when it is interleaved, as in playback.
  auto const copy = MM_GetAudioTransposeCopyFcn(from.type, to.type, av_sample_fmt_is_planar(to.peer));
  double const oursMs = bench::bestOf(9, [&] { copy(source.data(), ours.data(), kFrames, 2, kFrames); });

  AVChannelLayout stereo;
  av_channel_layout_default(&stereo, 2);
  SwrContext* context = nullptr;
  swr_alloc_set_opts2(&context, &stereo, to.peer, kRate, &stereo, from.peer, kRate, 0, nullptr);
  // swr_free takes the address of the context pointer, so that address is what the owner holds.
  // The owner is declared after the pointer and is therefore destroyed first, while the address is
  // still valid.
  std::unique_ptr<SwrContext*, decltype(&swr_free)> const owner(&context, swr_free);
  bench::require(context && swr_init(context) == 0, "libswresample refuses " + name);
  // A planar format uses both pointers. For an interleaved one libswresample reads only the first
  // and runs on through all 2 * kFrames samples.
  std::uint8_t const* in[] = {reinterpret_cast<std::uint8_t const*>(&source[0]),
                              reinterpret_cast<std::uint8_t const*>(&source[kFrames])};
  std::uint8_t* out[] = {reinterpret_cast<std::uint8_t*>(&peers[0]),
                         reinterpret_cast<std::uint8_t*>(&peers[kFrames])};
  double const peerMs = bench::bestOf(9, [&] { swr_convert(context, out, kFrames, in, kFrames); });

  // Integers may differ by one step, since the two sides may round differently; floating-point
  // results must be equal. The difference of two int16 values is computed as int, so it cannot
  // overflow.
  auto const agree = [](To a, To b) { return std::is_integral_v<To> ? std::abs(a - b) <= 1 : a == b; };
  bench::require(std::equal(ours.begin(), ours.end(), peers.begin(), agree), name + " differs");
  bench::report("audio",
                {name + ", 2^20 stereo frames, 1 thread", "libswresample, 1 thread", oursMs, peerMs});
}

}  // namespace

int main() {
  using enum AudioDataType;
  timeCallbacks();
  timeConversion<double, std::int16_t>("play double as int16", {Double, AV_SAMPLE_FMT_DBLP},
                                       {Int16, AV_SAMPLE_FMT_S16}, 0.9);
  timeConversion<double, float>("play double as float", {Double, AV_SAMPLE_FMT_DBLP},
                                {Single, AV_SAMPLE_FMT_FLT}, 0.9);
  timeConversion<float, std::int16_t>("play float as int16", {Single, AV_SAMPLE_FMT_FLTP},
                                      {Int16, AV_SAMPLE_FMT_S16}, 0.9);
  // The amplitude is in the units of the source: 30000 stays inside int16's limit of 32767, where
  // the floating-point sources above use 0.9 of full scale.
  timeConversion<std::int16_t, double>("capture int16 as double", {Int16, AV_SAMPLE_FMT_S16},
                                       {Double, AV_SAMPLE_FMT_DBLP}, 30000);
}
