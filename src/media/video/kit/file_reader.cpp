/*
 * Gives derived readers their common helpers: the system's form of the file name, the cancellation
 * check, the RGB24 properties and the conversion of times to counts.
 */
#include "media/video/kit/file_reader.hpp"

#include <limits>

#include "platform/foundation/exceptions.hpp"
#include "platform/foundation/filesystem.hpp"
#include "platform/media/video/reader/exceptions.hpp"

namespace multimedia::reader::plugin::kit {

FileReader::FileReader(std::u16string const& filename, IEventHandler* handler)
    : filename_(filename), eventHandler_(handler) {}

FileReader::~FileReader() = default;

std::string FileReader::nativePath() const try {
  return fl::filesystem::make_path(filename_);
} catch (fl::except::HostError const&) {
  throw InitializationFailedException();
}

void FileReader::throwIfCancelled() const {
  if (eventHandler_ && !eventHandler_->shouldContinue()) throw ReadCancelledException();
}

void FileReader::setRgb24Format() {
  videoFormat_ = "RGB24";
  bitDepth_ = 24;
  numColorChannels_ = 3;
}

std::int64_t FileReader::countIn(double seconds, double perSecond) {
  double const count = perSecond * seconds;
  // Both bounds are tested before the cast, which is undefined for a value that does not fit. NaN
  // fails both comparisons. For example, 2.5 seconds at 30 per second give 75.
  if (count >= 0x1p63) return std::numeric_limits<std::int64_t>::max();
  return count > -0x1p63 ? static_cast<std::int64_t>(count) : std::numeric_limits<std::int64_t>::min();
}

}  // namespace multimedia::reader::plugin::kit
