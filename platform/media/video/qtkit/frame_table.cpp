/*
 * Turns the packets of a movie into a sorted list of frame stamps, and answers which frame or key
 * frame belongs to a time. The constructor reads every packet once and fixes the stamps, the key
 * frames and the durations; the lookups are binary searches that change nothing. Times are stamps
 * counted from the first one left in the table, so timeOf needs a table that is not empty.
 */
#include "platform/media/video/qtkit/frame_table.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace qtkit {
namespace {

struct Packet {
  std::int64_t pts;
  std::int64_t dts;
  std::int64_t duration;
  int flags;
};

// Sums and differences of stamps below this cannot overflow.
constexpr std::int64_t kStampLimit = std::int64_t{1} << 60;

bool isUsable(std::int64_t stamp) { return stamp > -kStampLimit && stamp < kStampLimit; }

// The length of the sound in units of 1/scale, or 0 if unknown: 96000 samples at 1/48000 make 1200
// at scale 600. The container's duration covers all streams, so it stands in for the sound only
// when there is no video.
std::int64_t soundTicks(Demuxer const& demuxer, std::int64_t scale) {
  AVStream const* const audio = demuxer.audio();
  if (!audio) return 0;
  AVRational const tick{1, static_cast<int>(scale)};
  if (audio->duration > 0) return av_rescale_q(audio->duration, audio->time_base, tick);
  std::int64_t const whole = demuxer.container().duration;
  return whole > 0 && !demuxer.video() ? av_rescale_q(whole, {1, AV_TIME_BASE}, tick) : 0;
}

}  // namespace

FrameTable::FrameTable(Demuxer& demuxer) {
  if (demuxer.video()) timeBase_ = demuxer.video()->time_base;
  if (timeBase_.num <= 0 || timeBase_.den <= 0) throw std::runtime_error("The movie has no time scale.");

  std::int64_t const end = readStamps(demuxer);
  videoDuration_ = stamps_.empty() ? QTTime{0, timeBase_.den} : timeOf(end);
  duration_ = {std::max(videoDuration_.timeValue, soundTicks(demuxer, timeBase_.den)), timeBase_.den};
}

// Answers the stamp at which the last frame ends.
std::int64_t FrameTable::readStamps(Demuxer& demuxer) {
  // All packets are collected first, because one without a usable pts switches the whole table to
  // decoding stamps. Mixing the two kinds would spoil the order.
  std::vector<Packet> packets;
  while (AVPacket const* const packet = demuxer.next()) {
    packets.push_back({packet->pts, packet->dts, packet->duration, packet->flags});
  }
  hasPresentationStamps_ = std::ranges::all_of(packets, isUsable, &Packet::pts);

  std::int64_t end = -kStampLimit;
  std::int64_t following = 0;
  for (Packet const& packet : packets) {
    std::int64_t const stamp = hasPresentationStamps_ ? packet.pts
                               : isUsable(packet.dts) ? packet.dts
                                                      : following;
    // A packet without any stamp starts where the one before it ends: after dts 40 with duration
    // 40 it gets 80. A duration of 0 counts as 1, so that every frame ends after it starts.
    following = std::min(stamp + std::clamp<std::int64_t>(packet.duration, 1, kStampLimit), kStampLimit);
    if (hasPresentationStamps_ && (packet.flags & AV_PKT_FLAG_KEY)) {
      keyFrames_.push_back({stamp, isUsable(packet.dts) ? std::min(stamp, packet.dts) : stamp});
    }
    // Skipped only now, because a frame that is cut away still moves `following` on, and may be
    // the key frame from which visible ones are decoded.
    if (packet.flags & AV_PKT_FLAG_DISCARD) continue;
    stamps_.push_back(stamp);
    end = std::max(end, following);
  }

  std::ranges::sort(keyFrames_, {}, &KeyFrame::stamp);
  // Packets come in decoding order, such as 0, 120, 40, 80, while the searches need rising stamps.
  // Packets with equal stamps then count as one frame.
  std::ranges::sort(stamps_);
  stamps_.erase(std::unique(stamps_.begin(), stamps_.end()), stamps_.end());
  if (!keyFrames_.empty()) {
    // A recording that starts in mid-stream opens with frames that nothing can decode.
    stamps_.erase(stamps_.begin(), std::ranges::lower_bound(stamps_, keyFrames_.front().stamp));
  }
  return end;
}

QTTime FrameTable::timeOf(std::int64_t stamp) const {
  QTTime time{0, timeBase_.den};
  // With a time base of 1001/30000, the stamp 2 after a first stamp of 0 becomes 2002 at scale
  // 30000. The subtraction cannot overflow, as stamps stay within kStampLimit, but the product
  // can.
  if (__builtin_mul_overflow(stamp - stamps_.front(), timeBase_.num, &time.timeValue)) {
    throw std::runtime_error("The movie's times are out of range.");
  }
  return time;
}

std::optional<std::size_t> FrameTable::frameAt(QTTime time) const {
  // Finds the first frame that is later and steps back by one: with frames at 0, 40 and 80, time
  // 50 gives index 1. A time before the first frame, or an empty table, gives none.
  auto const later = std::ranges::partition_point(
      stamps_, [&](std::int64_t stamp) { return std::is_lteq(QTTimeCompare(timeOf(stamp), time)); });
  if (later == stamps_.begin()) return {};
  return later - stamps_.begin() - 1;
}

std::optional<FrameTable::KeyFrame> FrameTable::keyFrameAt(std::int64_t stamp) const {
  auto const later = std::ranges::upper_bound(keyFrames_, stamp, {}, &KeyFrame::stamp);
  if (later == keyFrames_.begin()) return {};
  return later[-1];
}

}  // namespace qtkit
