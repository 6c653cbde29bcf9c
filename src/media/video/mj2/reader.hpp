// Reads the first video track with frames of a Motion JPEG 2000 file, decoding on all hardware threads. It
// never asks the event handler.

#pragma once

#include "media/video/kit/fixed_rate_reader.hpp"
#include "media/video/mj2/message_sinks.hpp"
#include "platform/media/video/kdu/mj2_source.hpp"
#include "platform/media/video/kdu/region_decompressor.hpp"

namespace mj2reader {

namespace framework = multimedia::reader::plugin;

class KakaduFileReader final : public framework::kit::FixedRateReader {
 public:
  KakaduFileReader(std::u16string const& filename, framework::IEventHandler* handler);

  std::int64_t getFrameData(std::int64_t first, std::int64_t last, std::uint8_t* out) override {
    return getNativeFrameData(first, last, out);
  }
  std::int64_t getNativeFrameData(std::int64_t first, std::int64_t last, std::uint8_t* out) override;
  void resetVideo() override { position_ = 0; }

 private:
  std::int64_t totalFrames() const override { return track_->get_num_frames(); }

  void chooseTrack();
  void startThreads();
  void configureChannels();
  void expandToFinestChannel();
  void initVideoProps();

  template <class Sample>
  std::int64_t readFrameData(std::int64_t first, std::int64_t last, std::uint8_t* out, std::uint32_t bitDepth,
                             std::uint32_t channels);
  template <class Sample>
  void decodeCurrentFrame(kdu::kdu_channel_buffers<Sample> const& planes);

  // Each of these closes itself, whether the reader is deleted or its constructor throws.
  kdu::jp2_family_src file_;
  kdu::mj2_source movie_;
  kdu::mj2_video_source* track_ = nullptr;  // the movie's
  kdu::kdu_codestream codestream_;
  kdu::kdu_channel_mapping mapping_;
  kdu::kdu_region_decompressor decompressor_;
  kdu::kdu_expansion expansion_;
  kdu::kdu_dims region_;
  kdu::kdu_thread_env threads_;
  KakaduErrorHandler errors_;
  KakaduWarningHandler warnings_;
};

}  // namespace mj2reader
