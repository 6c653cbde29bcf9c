// What the video reader framework asks of a plug-in. A plug-in library exports
//
//   extern "C" IControl* createPlugin();
//
// The framework owns that controller and every reader that it creates, and uses each from one thread at a
// time. Failures are the exceptions of exceptions.hpp.
//
// Frames are delivered one after another. Each has one plane for each colour (red, green, blue), and row r of
// column c lies at c * height + r of its plane. A sample has one byte up to 8 bits a channel, else two.

#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/export.hpp"

namespace multimedia::reader::plugin {

struct VX_EXPORT FileFormatInfo {
  FileFormatInfo(std::string extension, std::string description)
      : extension(std::move(extension)), description(std::move(description)) {}
  virtual ~FileFormatInfo() = default;

  std::string extension;  // without the dot
  std::string description;
};

struct RGBColor {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
};
static_assert(sizeof(RGBColor) == 3);

class VX_EXPORT IEventHandler {
 public:
  // Asked after each frame of a range. False cancels the read.
  virtual bool shouldContinue() = 0;
  virtual ~IEventHandler() = default;
};

class VX_EXPORT IFileReader {
 public:
  // Writes the frames `first` to `last`, counted from 0, and answers how many it wrote. It sets the current
  // time, but does not move the position.
  virtual std::int64_t getFrameData(std::int64_t first, std::int64_t last, std::uint8_t* out) = 0;

  virtual std::u16string const& getFilename() const = 0;
  virtual bool hasVideo() const = 0;
  virtual double getFrameRate() const = 0;
  virtual std::uint32_t getWidth() const = 0;
  virtual std::uint32_t getHeight() const = 0;
  // -2 until countNumFrames() has run.
  virtual std::int64_t getNumFrames() const = 0;
  // The bits of one pixel, over all channels.
  virtual std::uint32_t getBitDepth() const = 0;
  virtual std::string const& getVideoFormat() const = 0;
  virtual std::string const& getVideoCodec() const = 0;
  virtual std::uint32_t getNumColorChannels() const = 0;
  virtual bool isVideoSigned() const = 0;
  virtual std::vector<RGBColor> const& getColormap() const = 0;
  virtual double getCurrentTime() const = 0;
  // Moves the position.
  virtual void setCurrentTime(double seconds) = 0;

  virtual bool hasAudio() const = 0;
  virtual double getSampleRate() const = 0;
  virtual std::uint32_t getNumBits() const = 0;
  virtual double getDuration() const = 0;
  virtual std::uint32_t getNumChannels() const = 0;
  virtual std::int64_t getNumSamples() const = 0;
  virtual std::string const& getAudioFormat() const = 0;
  virtual std::string const& getAudioCodec() const = 0;

  virtual std::int64_t countNumFrames() = 0;
  virtual ~IFileReader() = default;

  // Reads the frame at the position and steps on. True means the end: either this was the last frame, or
  // nothing was left and nothing was written. isEndOfFile(), asked before, tells which.
  virtual bool getNextFrameData(std::uint8_t* out) = 0;

  // The native forms deliver palette frames as one plane of indices, and all others unchanged.
  virtual std::int64_t getNativeFrameData(std::int64_t first, std::int64_t last, std::uint8_t* out) = 0;
  virtual bool getNextNativeFrameData(std::uint8_t* out) = 0;

  virtual void resetVideo() = 0;
  virtual bool isEndOfFile() = 0;
};

class VX_EXPORT IControl {
 public:
  // Opens the file. The handler may be null; otherwise it must outlive the reader.
  virtual IFileReader* createFileReader(std::u16string const& filename, IEventHandler* handler) = 0;
  virtual std::vector<FileFormatInfo> getSupportedFormats() const = 0;
  // Of two plug-ins that claim a file, the one with the greater priority is tried first.
  virtual std::int32_t getPriority() const = 0;
  virtual ~IControl() = default;

  IControl(IControl const&) = delete;
  IControl& operator=(IControl const&) = delete;

 protected:
  IControl() = default;
};

}  // namespace multimedia::reader::plugin
