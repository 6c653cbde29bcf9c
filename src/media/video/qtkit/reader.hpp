// Reads whatever the movie framework opens, as 8-bit RGB. Frame times and codec names come from `moviescout`.
//
// Opening, closing and range reads go through the invoker, so the main thread must serve its queue while
// another thread uses the reader. The position is the movie's own, and is used on the calling thread.

#pragma once

#include "media/video/kit/file_reader.hpp"
#include "media/video/qtkit/fcns.hpp"
#include "platform/media/video/frame/frame.hpp"

namespace qtkitplugin {

namespace framework = multimedia::reader::plugin;

class QTKitFileReader final : public framework::kit::FileReader {
 public:
  QTKitFileReader(std::u16string const& filename, framework::IEventHandler* handler);
  ~QTKitFileReader() override;

  std::int64_t getFrameData(std::int64_t first, std::int64_t last, std::uint8_t* out) override {
    return getNativeFrameData(first, last, out);
  }
  bool getNextFrameData(std::uint8_t* out) override { return getNextNativeFrameData(out); }

  std::int64_t getNativeFrameData(std::int64_t first, std::int64_t last, std::uint8_t* out) override;
  bool getNextNativeFrameData(std::uint8_t* out) override;
  void setCurrentTime(double seconds) override;
  std::int64_t countNumFrames() override { return numFrames_ = std::ssize(frameTimes_); }
  void resetVideo() override;
  bool isEndOfFile() override;

 private:
  friend class InitializePropertiesFcn;
  friend class ValidateMovieFcn;
  friend class GetFrameDataFcn;

  void initQTFileInfoProperties();
  void initializeMovie();
  void uninitializeMovie() noexcept;

  // These run through the invoker.
  void initProperties();
  void initGeneralProperties();
  void initVideoProperties();
  void initVideoFrameRate();
  void initAudioProperties();
  void validateMovie();
  std::int64_t getFrames(std::int64_t first, std::int64_t last, std::uint8_t* out);

  // Autoreleased, or null.
  qtkit::NSImageRep const* imageAtTime(qtkit::QTTime time) const;
  // Answers the bytes written: 0 if there is no image.
  std::size_t copyFrameAtTime(qtkit::QTTime time, std::uint8_t* out);
  void processEvents(bool ask) const;
  bool isAtOrAfterEnd(qtkit::QTTime time) const { return std::is_gteq(QTTimeCompare(time, movieDuration_)); }

  fcns::Movie movie_;
  std::vector<qtkit::QTTime> frameTimes_;
  std::unique_ptr<vcapframekit::Frame> frame_;  // made for the first frame that is copied
  QTInvoker invoker_{false};
  qtkit::QTTime movieDuration_;
};

}  // namespace qtkitplugin
