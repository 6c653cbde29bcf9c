// Motion JPEG 2000 files: the file, the movie in it, and the movie's video tracks. Failures go to the error
// sink of messages.hpp.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/media/video/kdu/codestream.hpp"
#include "platform/media/video/kdu/image_header.hpp"

namespace multimedia::io {
class InputFile;
}

namespace kdu {

class VX_EXPORT jp2_family_src {
 public:
  void open(std::string const& path);

 private:
  friend class mj2_source;

  std::shared_ptr<multimedia::io::InputFile const> file_;
};

// As the source of a code-stream it gives the image that is open.
class VX_EXPORT mj2_video_source : public kdu_compressed_source {
 public:
  // The only mode: one image for each frame. Of an interlaced frame, that is its first field.
  static constexpr int frame_mode = 2;

  // Ticks in a second. Neither this nor the period is 0 in a track that has frames.
  virtual std::uint32_t get_timescale() const = 0;
  virtual void select_mode(int mode) = 0;
  virtual std::int64_t get_num_frames() const = 0;
  // False if there is no such frame.
  virtual bool seek_to_frame(std::int64_t index) = 0;
  virtual std::uint64_t get_duration() const = 0;
  virtual std::uint32_t get_frame_period() const = 0;
  virtual void open_image() = 0;
  virtual void close_image() = 0;

  jp2_colour const& access_colour() const { return header_.colour; }
  jp2_channels const& access_channels() const { return header_.channels; }
  jp2_palette const& access_palette() const { return header_.palette; }
  jp2_dimensions const& access_dimensions() const { return header_.dimensions; }

 protected:
  explicit mj2_video_source(image_header header) : header_(std::move(header)) {}

 private:
  image_header header_;
};

class VX_EXPORT mj2_source {
 public:
  enum track_type { other_track = 0, video_track = 1 };

  // Answers 1. For a file of another kind it answers -1 if `return_if_incompatible`, and fails otherwise.
  int open(jp2_family_src const& source, bool return_if_incompatible);
  void close() { tracks_.clear(); }

  // Tracks are numbered from 1 in the order of the file. 0 stands before the first and after the last.
  std::uint32_t get_next_track(std::uint32_t track) const { return track < tracks_.size() ? track + 1 : 0; }
  track_type get_track_type(std::uint32_t track) const { return tracks_.at(track - 1).type; }
  // Owned by the movie. Null unless the track holds JPEG 2000 images with their header.
  mj2_video_source* access_video_track(std::uint32_t track) { return tracks_.at(track - 1).video.get(); }

 private:
  struct track_entry {
    track_type type;
    std::unique_ptr<mj2_video_source> video;
  };

  std::vector<track_entry> tracks_;
};

}  // namespace kdu
