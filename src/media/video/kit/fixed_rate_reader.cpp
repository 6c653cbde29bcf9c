/*
 * Keeps a frame index and the current time in step: seeking derives the index from the time, and
 * reading the next frame derives the time from the index.
 */
#include "media/video/kit/fixed_rate_reader.hpp"

#include "platform/media/video/reader/exceptions.hpp"

namespace multimedia::reader::plugin::kit {

void FixedRateReader::setCurrentTime(double seconds) {
  position_ = countIn(seconds, frameRate_);
  currentTime_ = seconds;
}

void FixedRateReader::setTimeAfter(std::int64_t last) {
  currentTime_ = last == numFrames_ ? duration_ : (static_cast<double>(last) + 1) / frameRate_;
}

bool FixedRateReader::readNext(RangeRead read, std::uint8_t* out) {
  if (isEndOfFile()) return true;
  // Throws before position_ moves, so a later call asks for the same frame again.
  if ((this->*read)(position_, position_, out) == 0) throw ReadFailedException();
  ++position_;
  bool const atEnd = isEndOfFile();
  currentTime_ = atEnd ? duration_ : static_cast<double>(position_) / frameRate_;
  return atEnd;
}

}  // namespace multimedia::reader::plugin::kit
