// Decodes a movie's frames by index. It keeps its place, so reading in order never seeks.

#pragma once

#include <optional>

#include "platform/media/video/qtkit/frame_table.hpp"

namespace qtkit {

class Decoder {
 public:
  // All three must outlive the decoder. The demuxer is replaced when only a fresh one finds a frame.
  Decoder(multimedia::io::InputFile const& file, std::unique_ptr<Demuxer>& demuxer, FrameTable const& table);

  // Null if the frame cannot be decoded; otherwise it lasts until the next call.
  AVFrame const* frame(std::size_t index);

 private:
  bool isOnTheWayTo(std::size_t index) const;
  void restartAt(std::optional<FrameTable::KeyFrame> const& key);
  AVFrame const* decodeUpTo(std::size_t index);
  bool sendKeyFrame(FrameTable::KeyFrame const& key);
  bool decodeNext();

  multimedia::io::InputFile const& file_;
  std::unique_ptr<Demuxer>& demuxer_;
  FrameTable const& table_;
  Owned<AVCodecContext> codec_;  // null if FFmpeg has no decoder for the stream
  Owned<AVFrame> frame_;
  std::optional<std::int64_t> stamp_;     // of frame_
  std::optional<std::size_t> requested_;  // the last index, while decoding can go on from it
  std::size_t decoded_ = 0;               // frames since the restart
  bool flushed_ = false;
};

}  // namespace qtkit
