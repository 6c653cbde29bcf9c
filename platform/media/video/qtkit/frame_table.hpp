// When each frame of a movie is shown. QTMovie and moviescout both take their times from here, so they agree.
//
// A "stamp" is a timestamp as the stream has it. A time counts from the first frame, in the movie's scale.

#pragma once

#include <optional>
#include <vector>

#include "platform/media/video/qtkit/demuxer.hpp"
#include "platform/media/video/qtkit/time.hpp"

namespace qtkit {

class FrameTable {
 public:
  struct KeyFrame {
    std::int64_t stamp;
    std::int64_t seekStamp;  // not later than either of its timestamps
  };

  // Reads the demuxer to its end. Frames that an edit list cuts away are left out.
  explicit FrameTable(Demuxer& demuxer);

  std::size_t size() const { return stamps_.size(); }
  QTTime time(std::size_t index) const { return timeOf(stamps_[index]); }
  // The last frame whose time is not after this one.
  std::optional<std::size_t> frameAt(QTTime time) const;

  QTTime videoDuration() const { return videoDuration_; }
  // Of the video or the sound, whichever is longer.
  QTTime duration() const { return duration_; }

  // Without presentation stamps, as for reordered frames in AVI, the table holds decoding stamps. A decoded
  // frame is then known only by its number from the start, and there are no key frames to seek to.
  bool hasPresentationStamps() const { return hasPresentationStamps_; }
  std::int64_t stamp(std::size_t index) const { return stamps_[index]; }
  // The last one whose stamp is not after this one.
  std::optional<KeyFrame> keyFrameAt(std::int64_t stamp) const;

 private:
  std::int64_t readStamps(Demuxer& demuxer);
  QTTime timeOf(std::int64_t stamp) const;

  AVRational timeBase_{1, AV_TIME_BASE};
  bool hasPresentationStamps_ = true;
  std::vector<std::int64_t> stamps_;
  std::vector<KeyFrame> keyFrames_;
  QTTime videoDuration_;
  QTTime duration_;
};

}  // namespace qtkit
