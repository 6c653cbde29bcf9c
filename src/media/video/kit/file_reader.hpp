// The base of every video reader. It holds the properties, which a derived reader fills in while it opens its
// file and reads from it. It takes no lock: one thread uses a reader at a time.

#pragma once

#include "platform/media/video/reader/interfaces.hpp"

namespace multimedia::reader::plugin::kit {

class VX_EXPORT FileReader : public IFileReader {
 public:
  static constexpr std::int64_t kNotCounted = -2;

  FileReader(std::u16string const& filename, IEventHandler* handler);
  ~FileReader() override;
  FileReader(FileReader const&) = delete;
  FileReader& operator=(FileReader const&) = delete;

  std::u16string const& getFilename() const override { return filename_; }
  bool hasVideo() const override { return hasVideo_; }
  double getFrameRate() const override { return frameRate_; }
  std::uint32_t getWidth() const override { return width_; }
  std::uint32_t getHeight() const override { return height_; }
  std::int64_t getNumFrames() const override { return numFrames_; }
  std::uint32_t getBitDepth() const override { return bitDepth_; }
  std::string const& getVideoFormat() const override { return videoFormat_; }
  std::string const& getVideoCodec() const override { return videoCodec_; }
  std::uint32_t getNumColorChannels() const override { return numColorChannels_; }
  bool isVideoSigned() const override { return videoSigned_; }
  std::vector<RGBColor> const& getColormap() const override { return colormap_; }
  double getCurrentTime() const override { return currentTime_; }
  bool hasAudio() const override { return hasAudio_; }
  double getSampleRate() const override { return sampleRate_; }
  std::uint32_t getNumBits() const override { return numBits_; }
  double getDuration() const override { return duration_; }
  std::uint32_t getNumChannels() const override { return numChannels_; }
  std::int64_t getNumSamples() const override { return numSamples_; }
  std::string const& getAudioFormat() const override { return audioFormat_; }
  std::string const& getAudioCodec() const override { return audioCodec_; }

  void setCurrentTime(double seconds) override { currentTime_ = seconds; }

 protected:
  // The file name as the system takes it. Throws InitializationFailedException if no file can have that name.
  std::string nativePath() const;

  // Asks the event handler, if there is one, and throws ReadCancelledException if it says stop.
  void throwIfCancelled() const;

  // Three channels of 8 bits.
  void setRgb24Format();

  // The whole frames or ticks in a time, truncated toward zero. What does not fit becomes the nearest count
  // that does, and NaN the lowest.
  static std::int64_t countIn(double seconds, double perSecond);

  std::u16string filename_;
  double duration_ = 0;
  bool hasAudio_ = false;
  bool hasVideo_ = false;
  double frameRate_ = 0;
  std::uint32_t width_ = 0;
  std::uint32_t height_ = 0;
  std::string videoFormat_;
  std::string videoCodec_;
  std::uint32_t bitDepth_ = 0;
  std::uint32_t numColorChannels_ = 0;
  bool videoSigned_ = false;
  std::int64_t numFrames_ = kNotCounted;
  std::vector<RGBColor> colormap_;
  double currentTime_ = 0;
  double sampleRate_ = 0;
  std::uint32_t numBits_ = 0;
  std::uint32_t numChannels_ = 0;
  std::string audioFormat_;
  std::string audioCodec_;
  std::int64_t numSamples_ = 0;
  IEventHandler* eventHandler_;
};

}  // namespace multimedia::reader::plugin::kit
