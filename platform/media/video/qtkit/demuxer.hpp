// The packets of a movie's first video stream. FFmpeg sees the bytes of this one file and nothing else: it
// gets no name to interpret, may open nothing, and may use only the demuxers of movie containers.

#pragma once

#include "platform/media/video/io/input_file.hpp"
#include "platform/media/video/qtkit/ffmpeg.hpp"

namespace qtkit {

class Demuxer {
 public:
  // The file must outlive the demuxer. Throws std::runtime_error if it is not a movie.
  explicit Demuxer(multimedia::io::InputFile const& file);
  Demuxer(Demuxer const&) = delete;
  Demuxer& operator=(Demuxer const&) = delete;

  // The first stream of each kind, or null. Cover art is not video.
  AVStream const* video() const { return video_; }
  AVStream const* audio() const { return audio_; }
  AVFormatContext const& container() const { return *format_; }

  // The next video packet in decoding order, which lasts until the next call. Null at the end of what is
  // readable.
  AVPacket const* next();

  // Goes to about the last key frame at or before the timestamp; containers differ in how well they do that.
  bool seek(std::int64_t timestamp);

 private:
  static int readBytes(void* self, std::uint8_t* buffer, int size);
  static std::int64_t seekBytes(void* self, std::int64_t offset, int whence);

  void openContainer();
  void chooseStreams();

  multimedia::io::InputFile const& file_;
  std::uint64_t offset_ = 0;
  Owned<AVIOContext> io_;
  Owned<AVFormatContext> format_;
  Owned<AVPacket> packet_;
  AVStream* video_ = nullptr;
  AVStream* audio_ = nullptr;
};

}  // namespace qtkit
