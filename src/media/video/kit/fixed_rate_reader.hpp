// A reader whose frames follow at a fixed rate, so that its position is a frame index. A derived reader gives
// the number of frames and the range reads; stepping and seeking follow from those.

#pragma once

#include "media/video/kit/file_reader.hpp"

namespace multimedia::reader::plugin::kit {

class FixedRateReader : public FileReader {
 public:
  using FileReader::FileReader;

  void setCurrentTime(double seconds) override;
  std::int64_t countNumFrames() override { return numFrames_ = totalFrames(); }
  bool getNextFrameData(std::uint8_t* out) override { return readNext(&IFileReader::getFrameData, out); }
  bool getNextNativeFrameData(std::uint8_t* out) override {
    return readNext(&IFileReader::getNativeFrameData, out);
  }
  bool isEndOfFile() override { return position_ >= totalFrames(); }

 protected:
  // Sets the current time after a range read that was asked to end at `last`.
  void setTimeAfter(std::int64_t last);

  std::int64_t position_ = 0;

 private:
  using RangeRead = std::int64_t (IFileReader::*)(std::int64_t, std::int64_t, std::uint8_t*);

  virtual std::int64_t totalFrames() const = 0;
  bool readNext(RangeRead read, std::uint8_t* out);
};

}  // namespace multimedia::reader::plugin::kit
