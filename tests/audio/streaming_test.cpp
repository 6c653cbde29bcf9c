// Streams through the real PortAudio and ALSA. A test that needs exact data holds the card's clock while it
// fills a deep queue, so that its result does not depend on how fast it runs.

#include <gmock/gmock.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <functional>
#include <future>
#include <random>

#include "media/audio/devices/device.hpp"
#include "media/audio/devices/error_text.hpp"
#include "tests/audio/card_devices.hpp"

namespace {

namespace card = test::card;
using enum AudioDataType;
using enum IAudioDevice::iotype;
using testing::ElementsAre;

constexpr int kRate = 48000;
constexpr int kBlock = 256;
// 4096 blocks, far more than the 2627 frames of most signals, so a test can queue everything while
// the card's clock stands still.
constexpr int kDeep = 1 << 20;

// Interleaved samples as bytes.
struct Signal {
  // Noise in which no byte is silent, and no float is NaN.
  static Signal noise(AudioDataType type, int channels, int frames, unsigned seed = 1) {
    Signal signal{type, channels, std::string(frames * channels * bytesPerSample(type), 0)};
    std::minstd_rand random(seed);
    // Gives bytes from 1 to 62, so neither 0 nor the 0x80 of unsigned silence occurs. A float's
    // top byte is at most 0x3e, which keeps the value well below full scale, so nothing clips
    // either.
    for (char& byte : signal.bytes) byte = static_cast<char>(1 + random() % 0x3e);
    return signal;
  }

  std::size_t width() const { return bytesPerSample(type); }
  int frames() const { return static_cast<int>(bytes.size() / width() / channels); }
  std::string sample(int frame, int channel) const {
    // For two channels of Int16, frame 3 of channel 1 starts at byte (3 * 2 + 1) * 2 = 14.
    return bytes.substr((frame * channels + channel) * width(), width());
  }

  // Some frames in a client's layout. `map` lists one-based channels; all of them if it is empty.
  std::string columns(int first, int count, std::vector<int> const& map = {}) const {
    std::string result;
    // Writes one whole channel after the other, which is the client's layout, while `bytes` holds
    // the card's interleaved one.
    for (int c = 0; c < (map.empty() ? channels : std::ssize(map)); ++c) {
      for (int f = first; f < first + count; ++f) result += sample(f, map.empty() ? c : map[c] - 1);
    }
    return result;
  }

  AudioDataType type;
  int channels;
  std::string bytes;
};

// Shorter than a block, completing one, exactly one, and spanning several.
constexpr int kCallSizes[] = {100, 156, 256, 1, 384, 30, 700, 1000};
// The sum of the call sizes. It is 10 blocks and 67 frames, so the last frames do not fill a block
// and an output needs a drain, or more data, to play them.
constexpr int kFrames = 2627;

// The form of errors that come from PortAudio. Texts of the device's own have neither this prefix
// nor the line break.
std::string portAudioText(char const* text) { return std::string("PortAudio Error: ") + text + '\n'; }

// Whether the card has played exactly these bytes, and then nothing but silence. PortAudio may have primed a
// duplex stream with a block of zeros.
testing::AssertionResult playedOnly(std::string expected, char silence = 0) {
  std::string played = card::played();
  // Compares where the first nonzero byte stands in each string, since the expected data may
  // itself begin with zeros, as small floats do. Only a shift by a multiple of 256 bytes is
  // removed, so a gap of any other length still fails.
  std::size_t const priming = played.find_first_not_of('\0') - expected.find_first_not_of('\0');
  if (priming % kBlock == 0) played.erase(0, priming);

  if (played.size() < expected.size())
    return testing::AssertionFailure() << "only " << played.size() << " bytes";
  // Everything after the expected data must be silence, however long the card went on. Too little
  // data has already been refused above.
  expected.resize(played.size(), silence);
  auto const difference = std::mismatch(played.begin(), played.end(), expected.begin()).first;
  if (difference == played.end()) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "byte " << difference - played.begin() << " differs";
}

// The fixture is also the device's client, so the device calls back into the running test. A usual
// test configures directions with add, moves data with write and expectToRead, and advances the
// card by step or run.
class Streaming : public testing::Test, public IAudioDeviceClient {
 protected:
  void TearDown() override {
    finish();
    list->destroyDevice(device);
  }

  // Called when a drain begins to wait. By default it lets the clock run, so a test can queue data
  // on a held clock and have it played only by drainOutput.
  void drainWait() override { onDrainWait(); }
  void reportDroppedSamples(IAudioDevice::iotype direction, std::int64_t count) override {
    // Replaces the earlier count, so a test that expects 5 * kBlock here relies on the last report
    // carrying the total and not one block.
    reported[direction] = count;
  }

  void finish() {
    // The clock has to run first, since a stop that waits for queued audio could not end while the
    // card stands still.
    card::run();
    device->stop();
    device->removeBlockInfo(Input);
    device->removeBlockInfo(Output);
  }

  // Answers the error text.
  std::string add(IAudioDevice::iotype direction, AudioDataType type = Int16, int channels = 2,
                  int queue = kDeep, std::vector<int> const& map = {}, int block = kBlock, int rate = kRate) {
    char text[kAudioErrorBufferSize] = "";
    device->addBlockInfo(text, direction, channels, rate, type, block, queue, map);
    return text;
  }

  int write(Signal const& signal, int first, int count, int* underruns = nullptr) {
    // The temporary columns live until the call returns, so the device must have taken the samples
    // by then. The result is the number of frames accepted.
    return device->clientWrite(err, signal.columns(first, count).data(), signal.type, count, underruns);
  }

  void writeInPieces(Signal const& signal) {
    for (int first = 0; int const count : kCallSizes) {
      ASSERT_EQ(write(signal, first, count), count) << err;
      first += count;
    }
  }

  void expectToRead(Signal const& signal, int first, int count, std::vector<int> const& map = {}) {
    std::string const expected = signal.columns(first, count, map);
    std::vector<char> columns(expected.size());
    ASSERT_EQ(device->clientRead(err, columns.data(), signal.type, count, nullptr), count) << err;
    // Compares with == inside EXPECT_TRUE, so a failure names the frame and does not print raw
    // sample bytes.
    EXPECT_TRUE(std::string(columns.begin(), columns.end()) == expected) << "from frame " << first;
  }

  void expectToReadInPieces(Signal const& signal, std::vector<int> const& map = {}) {
    for (int first = 0; int const count : kCallSizes) {
      expectToRead(signal, first, count, map);
      first += count;
    }
  }

  int takeDropped(IAudioDevice::iotype direction) {
    // Stays -1 if the device does not fill in the count. A call with zero frames moves no data and
    // needs no buffer, but it fetches the count and sets it back to zero.
    int count = -1;
    if (direction == Input) device->clientRead(err, nullptr, Int16, 0, &count);
    if (direction == Output) device->clientWrite(err, nullptr, Int16, 0, &count);
    return count;
  }

  test::CardDevices list;
  IAudioDevice* device = list->createDeviceWithClient(list.indexOf("default"), this);
  char err[kAudioErrorBufferSize] = "";
  std::function<void()> onDrainWait = card::run;
  std::atomic<std::int64_t> reported[2] = {};
};

TEST_F(Streaming, PlaysAndCapturesEveryStreamTypeExactly) {
  for (AudioDataType const type : {Single, UInt8, Int16, Int32, Int24}) {
    SCOPED_TRACE(static_cast<int>(type));
    Signal const signal = Signal::noise(type, 3, kFrames);

    card::reset();
    ASSERT_EQ(add(Output, type, 3), "");
    writeInPieces(signal);
    EXPECT_EQ(device->drainOutput(), 0);
    // Unsigned 8-bit audio is silent at 0x80, the other types at zero.
    EXPECT_TRUE(playedOnly(signal.bytes, type == UInt8 ? '\x80' : 0));
    finish();

    card::reset(signal.bytes);
    card::run();
    ASSERT_EQ(add(Input, type, 3), "");
    expectToReadInPieces(signal);
    finish();
  }
}

TEST_F(Streaming, DuplexIsExactBothWays) {
  Signal const out = Signal::noise(Int16, 2, kFrames);
  Signal const in = Signal::noise(Int24, 1, kFrames, 2);
  card::reset(in.bytes);
  ASSERT_EQ(add(Input, Int24, 1) + add(Output, Int16, 2), "");
  writeInPieces(out);
  // Of the 2627 frames written, 10 whole blocks can play now, while the same steps capture 10
  // blocks. The 67 frames left over wait for the drain.
  card::step(10 * kBlock);
  expectToRead(in, 0, 10 * kBlock);
  device->drainOutput();
  EXPECT_TRUE(playedOnly(out.bytes));
}

TEST_F(Streaming, RoutesMappedChannelsAndSilencesTheOthers) {
  Signal const out = Signal::noise(UInt8, 2, kFrames);
  Signal const in = Signal::noise(Int24, 4, kFrames, 2);
  card::reset(in.bytes);
  // With a map, the given channel counts of 99 and 0 have no effect. The output opens 3 channels,
  // the highest number in its map, and the input delivers channel 4 twice.
  ASSERT_EQ(add(Output, UInt8, 99, kDeep, {3, 1}) + add(Input, Int24, 0, kDeep, {4, 2, 4}), "");
  // Maps are given from one and kept from zero.
  EXPECT_THAT(device->getChannelMap(Output), ElementsAre(2, 0));
  writeInPieces(out);
  write(Signal{UInt8, 2, std::string(2 * kBlock, '\x80')}, 0, kBlock);  // completes the last block
  // 2627 + 256 frames fill 11 blocks and leave 67 behind, so 13 steps play all of the signal and
  // then silence.
  card::step(13 * kBlock);
  expectToReadInPieces(in, {4, 2, 4});

  std::string expected;
  // Client column 0 goes to channel 3 and column 1 to channel 1; channel 2 is in no entry and gets
  // silence.
  for (int f = 0; f < kFrames; ++f) expected += out.sample(f, 1) + '\x80' + out.sample(f, 0);
  EXPECT_TRUE(playedOnly(expected, '\x80'));
}

TEST_F(Streaming, DoublesTravelAsFloats) {
  std::vector<double> columns(2 * kBlock);
  std::vector<float> frames(2 * kBlock);
  // Sample i of the columns is frame i % 256 of channel i / 256: 257 is frame 1 of channel 1, at
  // interleaved index 3. Every value is a multiple of 1/512, so the step from double to float and
  // back loses nothing.
  for (int i = 0; i < 2 * kBlock; ++i) columns[i] = frames[i % kBlock * 2 + i / kBlock] = (i - 99) / 512.0f;
  std::string const bytes(reinterpret_cast<char const*>(frames.data()), frames.size() * sizeof(float));
  card::reset(bytes);
  ASSERT_EQ(add(Input, Double) + add(Output, Double), "");
  device->clientWrite(err, columns.data(), Double, kBlock, nullptr);
  card::step(3 * kBlock);

  std::vector<double> captured(2 * kBlock);
  device->clientRead(err, captured.data(), Double, kBlock, nullptr);
  EXPECT_EQ(captured, columns);
  EXPECT_TRUE(playedOnly(bytes));
}

TEST_F(Streaming, AShallowQueueOnARunningClockLosesNothing) {
  Signal const signal = Signal::noise(Int16, 2, 40 * kBlock + 5);
  card::run();
  ASSERT_EQ(add(Output, Int16, 2, 0), "");
  // The queue holds far less than these 40 blocks and 5 frames, so the write must wait for room
  // again and again and still return the full count.
  EXPECT_EQ(write(signal, 0, signal.frames()), signal.frames());
  device->drainOutput();

  std::string heard = card::played();
  // Leaves exactly the signal, because its noise contains no zero byte.
  std::erase(heard, 0);  // the underruns
  EXPECT_TRUE(heard == signal.bytes);
}

TEST_F(Streaming, CountsDroppedFramesExactly) {
  Signal const in = Signal::noise(Int16, 2, 12 * kBlock);
  // A queue size, and the blocks that it rounds to.
  for (auto const& [queue, blocks] : {std::pair{0, 2}, {375, 2}, {895, 3}, {896, 4}}) {
    SCOPED_TRACE(queue);
    card::reset(in.bytes);
    ASSERT_EQ(add(Input, Int16, 2, queue) + add(Output), "");
    write(in, 0, 3 * kBlock);
    card::step(8 * kBlock);

    // Eight blocks pass and three were written, so five blocks of output are missing.
    EXPECT_EQ(reported[Output], 5 * kBlock);
    EXPECT_EQ(takeDropped(Output), 5 * kBlock);
    EXPECT_EQ(takeDropped(Output), 0);
    EXPECT_TRUE(playedOnly(in.bytes.substr(0, 3 * kBlock * 4)));
    // The input keeps the blocks that fit and drops later ones. With room for 2 of the 8, 6 * 256
    // = 1536 frames are lost.
    EXPECT_EQ(reported[Input], (8 - blocks) * kBlock);
    EXPECT_EQ(takeDropped(Input), (8 - blocks) * kBlock);
    EXPECT_EQ(takeDropped(Input), 0);

    // What remains is the oldest audio. Once it is read there is room again, and the next block
    // captured is number 8.
    expectToRead(in, 0, blocks * kBlock);
    card::step(kBlock);
    expectToRead(in, 8 * kBlock, kBlock);
    finish();
  }
}

TEST_F(Streaming, StopDropsQueuesAndCountsButNotStagedFrames) {
  Signal const signal = Signal::noise(Int16, 2, 101 * kBlock);
  card::reset(signal.bytes);
  ASSERT_EQ(add(Input, Int16, 2, 0) + add(Output), "");
  device->start(err);
  card::step(4 * kBlock);
  // Queues 100 whole blocks and leaves 10 frames staged, too few for a block.
  write(signal, 0, 100 * kBlock + 10);
  card::run();
  EXPECT_EQ(device->stop(), paNoError);

  Signal const next = Signal::noise(Int16, 2, kBlock, 2);
  card::reset(next.bytes);
  // Both directions had dropped frames in the first four steps; the stop has cleared those counts.
  EXPECT_EQ(takeDropped(Output), 0);
  EXPECT_EQ(takeDropped(Input), 0);
  // Adds the 246 frames that complete the staged block. Only that block may be heard, so the 10
  // frames survived the stop while the queued blocks did not.
  write(signal, 100 * kBlock + 10, kBlock - 10);
  card::step(2 * kBlock);
  expectToRead(next, 0, kBlock);
  EXPECT_TRUE(playedOnly(signal.bytes.substr(100 * kBlock * 4)));
}

TEST_F(Streaming, GivesUpOnAStalledCardWithAShortCount) {
  Signal const signal = Signal::noise(Int16, 2, 4 * kBlock);
  ASSERT_EQ(add(Input) + add(Output, Int16, 2, 0), "");
  device->start(err);
  card::step(kBlock);

  // The directions share nothing that changes here, so the two waits may overlap.
  auto read = std::async(std::launch::async, [&] {
    std::vector<std::int16_t> columns(2 * 300);
    return device->clientRead(nullptr, columns.data(), Int16, 300, nullptr);
  });
  // A queue size of 0 has room for two blocks, and with the clock held no room is freed, so half
  // of the four blocks is accepted. The read gets the one captured block out of 300 frames.
  // Neither is an error, so `err` stays empty.
  EXPECT_EQ(write(signal, 0, 4 * kBlock), 2 * kBlock);
  EXPECT_EQ(read.get(), kBlock);
  EXPECT_STREQ(err, "");
}

TEST_F(Streaming, ADrainOfNothingCountsOneUnderrun) {
  ASSERT_EQ(add(Output), "");
  device->start(err);
  device->drainOutput();
  EXPECT_EQ(takeDropped(Output), kBlock);
}

TEST_F(Streaming, AnInterruptedDrainDoesNotEndTheNextRun) {
  Signal const signal = Signal::noise(Int16, 2, kFrames);
  ASSERT_EQ(add(Output), "");
  device->start(err);
  // PortAudio's next callback would end the drain, so the test takes its place for the one that plays last.
  onDrainWait = [&] {
    card::run();
    device->stop();
    std::int16_t output[2 * kBlock];
    AudioDevice::paCallback(nullptr, output, kBlock, nullptr, 0, static_cast<AudioDevice*>(device));
    throw std::runtime_error("interrupted");
  };
  // The client's exception passes through drainOutput to the caller.
  EXPECT_THROW(device->drainOutput(), std::runtime_error);
  device->stop();

  card::reset();
  onDrainWait = card::run;
  writeInPieces(signal);
  device->drainOutput();
  // A drain still marked as pending would end this run before all of the signal had played.
  EXPECT_TRUE(playedOnly(signal.bytes));
}

TEST_F(Streaming, ADrainNeedsNeitherClientNorOutputNorStream) {
  // The new device is created first and the old one destroyed afterwards, so `device` stays valid
  // for TearDown. The new one has no client, which is why the clock is started by hand: no
  // drainWait will do it.
  list->destroyDevice(std::exchange(device, list->createDevice(list.indexOf("default"))));
  card::run();
  ASSERT_EQ(add(Output), "");
  write(Signal::noise(Int16, 2, 5), 0, 5);
  EXPECT_EQ(device->drainOutput(), 0);
  device->close();
  EXPECT_EQ(device->drainOutput(), 0);

  device->removeBlockInfo(Output);
  ASSERT_EQ(add(Input), "");
  device->start(err);
  EXPECT_EQ(device->drainOutput(), 0);
}

TEST_F(Streaming, AStreamConfiguredAfterClosingARunningOneStarts) {
  Signal const signal = Signal::noise(Int16, 2, kFrames);
  ASSERT_EQ(add(Output), "");
  device->start(err);
  card::step(kBlock);
  // Removing the only direction closes the stream, so the start that follows finds none.
  device->removeBlockInfo(Output);
  EXPECT_EQ(device->start(nullptr), paBadStreamPtr);

  card::reset(signal.bytes);
  card::run();
  ASSERT_EQ(add(Input), "");
  expectToReadInPieces(signal);
}

TEST_F(Streaming, ARemovedOutputIsSilentAndCanComeBackInAnotherFormat) {
  Signal const signal = Signal::noise(UInt8, 1, 4 * kBlock);
  ASSERT_EQ(add(Input) + add(Output, UInt8, 1), "");
  write(signal, 0, 4 * kBlock);
  card::step(2 * kBlock);
  device->removeBlockInfo(Output);
  card::step(4 * kBlock);
  // The two blocks still queued at the removal must not be heard. Four steps follow, of which at
  // least three must be silent in the old format, at 0x80.
  EXPECT_TRUE(playedOnly(signal.bytes.substr(0, 2 * kBlock) + std::string(3 * kBlock, '\x80'), '\x80'));

  card::run();
  ASSERT_EQ(add(Output, Int32, 8), "");
  Signal const wide = Signal::noise(Int32, 8, kFrames);
  card::reset();
  writeInPieces(wide);
  device->drainOutput();
  EXPECT_TRUE(playedOnly(wide.bytes));
}

TEST_F(Streaming, RefusesBadSettingsAndStreamsOn) {
  Signal const in = Signal::noise(Int16, 2, kBlock);
  card::reset(in.bytes);
  ASSERT_EQ(add(Input), "");
  device->start(err);
  card::step(kBlock);

  EXPECT_EQ(add(Input), "A given audio device may only be opened once.");
  // Both block size and rate differ from the input's; the block size is reported first.
  EXPECT_EQ(add(Output, Int16, 2, 0, {}, 512, 8000),
            "The buffer size parameter of the audio input device must match the buffer size parameter of the "
            "audio output device.");
  EXPECT_EQ(add(Output, Int16, 2, 0, {}, kBlock, 8000),
            "The sample rate parameter of the audio input device must match the sample rate parameter of the "
            "audio output device.");
  // 11 and -1 are no types at all, and the others can be converted but not streamed.
  for (int const code : {2, 5, 7, 8, 10, 11, -1}) {
    EXPECT_EQ(add(Output, AudioDataType{code}),
              "Cannot create an audio stream with the specified data type.");
  }
  // Channels count from one. INT_MIN must be refused before one is subtracted, as that would
  // overflow.
  for (int const entry : {0, INT_MIN}) {
    EXPECT_EQ(add(Output, Int16, 2, 0, {2, entry}), portAudioText("Invalid number of channels"));
  }
  EXPECT_EQ(write(in, 0, kBlock), 0);
  EXPECT_EQ(err, portAudioText("Can't write to an input only stream"));
  EXPECT_EQ(device->clientRead(err, nullptr, AudioDataType{11}, 1, nullptr), 0);
  EXPECT_EQ(err, portAudioText("Sample format not supported"));

  EXPECT_EQ(device->getSampleRate(), kRate);
  // The block captured before all these refusals is still there, so none of them disturbed the
  // running stream.
  expectToRead(in, 0, kBlock);
}

TEST_F(Streaming, AFailedOpenLeavesTheDirectionUnconfigured) {
  EXPECT_EQ(add(Output, Int16, card::kMaxChannels + 1), portAudioText("Invalid number of channels"));
  EXPECT_EQ(add(Output, Int16, 2, 0, {}, 0), portAudioText("Buffer too small"));
  // The product of block, channels and sample size must not wrap round to a small allocation. The
  // text repeats the queue size as it was asked for.
  EXPECT_EQ(add(Output, Int32, INT_MAX, 77, {}, INT_MAX),
            "Error encountered with queue size set to 77 samples: The audio block is too large.");
  // Succeeds only if no failed attempt has left the output marked as open.
  ASSERT_EQ(add(Output), "");

  device->close();
  Signal const signal = Signal::noise(Int16, 2, kBlock);
  EXPECT_EQ(write(signal, 0, kBlock), 0);
  EXPECT_EQ(err, portAudioText("Invalid stream pointer"));
  // Ten frames do not complete a block, so they are only staged and need no stream, unlike the
  // full block above.
  EXPECT_EQ(write(signal, 0, 10), 10);
}

TEST(ErrorText, IsCutToTheBuffer) {
  // The extra last element is a guard that shows a write past the buffer. The formatted number is
  // 2000 characters wide, and one place is kept for the final null.
  std::vector<char> err(kAudioErrorBufferSize + 1, '#');
  multimedia::audiodevice::writeError(err.data(), "%2000d", 1);
  EXPECT_EQ(std::strlen(err.data()), kAudioErrorBufferSize - 1);
  EXPECT_EQ(err.back(), '#');
}

}  // namespace
