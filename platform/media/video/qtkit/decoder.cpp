#include "platform/media/video/qtkit/decoder.hpp"

namespace qtkit {
namespace {

Owned<AVCodecContext> openCodec(AVStream const& stream) {
  AVCodec const* const kind = avcodec_find_decoder(stream.codecpar->codec_id);
  if (!kind) return nullptr;
  Owned<AVCodecContext> codec = own(avcodec_alloc_context3(kind));
  if (avcodec_parameters_to_context(codec.get(), stream.codecpar) < 0) return nullptr;
  codec->pkt_timebase = stream.time_base;
  codec->max_pixels = multimedia::io::kMaxPixels;
  codec->thread_count = 0;  // as many as suit the machine
  if (avcodec_open2(codec.get(), kind, nullptr) < 0) return nullptr;
  return codec;
}

}  // namespace

Decoder::Decoder(multimedia::io::InputFile const& file, std::unique_ptr<Demuxer>& demuxer,
                 FrameTable const& table)
    : file_(file),
      demuxer_(demuxer),
      table_(table),
      codec_(openCodec(*demuxer->video())),
      frame_(own(av_frame_alloc())) {}

AVFrame const* Decoder::frame(std::size_t index) {
  if (!codec_) return nullptr;
  auto const key = table_.keyFrameAt(table_.stamp(index));
  if (!isOnTheWayTo(index)) restartAt(key);
  if (AVFrame const* const found = decodeUpTo(index)) return found;

  // Started at the key frame of an open group, a decoder may hold back a frame that refers to the group
  // before.
  auto const earlier = key ? table_.keyFrameAt(key->stamp - 1) : std::nullopt;
  if (!earlier) return nullptr;
  restartAt(earlier);
  return decodeUpTo(index);
}

AVFrame const* Decoder::decodeUpTo(std::size_t index) {
  requested_.reset();
  std::int64_t const wanted = table_.stamp(index);
  while (!stamp_ || *stamp_ < wanted) {
    if (!decodeNext()) return nullptr;
  }
  requested_ = index;
  return *stamp_ == wanted ? frame_.get() : nullptr;
}

// Whether decoding on from here is no longer than decoding from the frame's key frame.
bool Decoder::isOnTheWayTo(std::size_t index) const {
  if (!requested_ || index < *requested_) return false;
  if (index == *requested_) return true;
  auto const key = table_.keyFrameAt(table_.stamp(index));
  return !key || key->stamp <= table_.stamp(*requested_ + 1);
}

// Without a key frame, at the start of the file.
void Decoder::restartAt(std::optional<FrameTable::KeyFrame> const& key) {
  requested_.reset();
  avcodec_flush_buffers(codec_.get());
  stamp_.reset();
  decoded_ = 0;
  flushed_ = false;

  if (key && demuxer_->seek(key->seekStamp) && sendKeyFrame(*key)) return;
  demuxer_ = std::make_unique<Demuxer>(file_);
  if (key) sendKeyFrame(*key);
}

// Passes over the packets before the key frame. False if it is not ahead.
bool Decoder::sendKeyFrame(FrameTable::KeyFrame const& key) {
  while (AVPacket const* const packet = demuxer_->next()) {
    if (!(packet->flags & AV_PKT_FLAG_KEY) || packet->pts < key.stamp) continue;
    if (packet->pts > key.stamp) break;
    avcodec_send_packet(codec_.get(), packet);
    return true;
  }
  return false;
}

// A damaged packet only costs its frames, which frame() then misses, so the errors of sending are of no use.
bool Decoder::decodeNext() {
  // Each decoding thread can still report one failed packet after the last was sent.
  int failuresLeft = codec_->thread_count + 1;
  for (int result; (result = avcodec_receive_frame(codec_.get(), frame_.get())) < 0;) {
    if (flushed_) {
      if (result == AVERROR_EOF || failuresLeft-- == 0) return false;
      continue;
    }
    AVPacket const* const packet = demuxer_->next();
    flushed_ = !packet;
    avcodec_send_packet(codec_.get(), packet);
  }

  if (table_.hasPresentationStamps()) {
    stamp_ = frame_->pts != AV_NOPTS_VALUE ? frame_->pts : frame_->best_effort_timestamp;
  } else if (decoded_ < table_.size()) {
    stamp_ = table_.stamp(decoded_++);
  }
  return true;
}

}  // namespace qtkit
