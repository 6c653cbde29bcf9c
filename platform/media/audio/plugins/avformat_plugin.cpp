// The platform-specific audio-file plug-in, over libavformat.

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <memory>
#include <new>

#include "platform/media/audio/plugins/listed_formats.hpp"

namespace audio::file::plugin {
namespace {

// Playlists and scripts are left out, since they would have other files or addresses opened.
constexpr char kDemuxers[] = "aac,ac3,asf,flac,matroska,mov,mp3,ogg,wav";

struct InputCloser {
  void operator()(AVFormatContext* input) const { avformat_close_input(&input); }
};

std::string errorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE];
  return av_make_error_string(text, sizeof text, code);
}

bool hasDecodableAudio(AVFormatContext& input) {
  AVCodec const* decoder = nullptr;
  return av_find_best_stream(&input, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0) >= 0;
}

class AvformatInfo final : public ListedFormats {
 public:
  AvformatInfo()
      : ListedFormats(PLATFORM_SPECIFIC,
                      {"aac", "ac3", "flac", "m4a", "mka", "mp3", "mp4", "ogg", "wav", "wma"},
                      {"aac", "m4a", "mp4"}) {
    av_log_set_level(AV_LOG_QUIET);  // Faults are reported to the caller, not on the terminal.
  }

 private:
  std::string findFault(std::string const& path) const override {
    // A failing avformat_open_input frees the context, so it gets its owner only afterwards.
    AVFormatContext* context = avformat_alloc_context();
    if (!context || av_opt_set(context, "format_whitelist", kDemuxers, 0) < 0) {
      avformat_free_context(context);
      throw std::bad_alloc();
    }
    if (int const code = avformat_open_input(&context, path.c_str(), nullptr, nullptr); code < 0) {
      return errorText(code);
    }
    std::unique_ptr<AVFormatContext, InputCloser> const input(context);
    if (int const code = avformat_find_stream_info(input.get(), nullptr); code < 0) return errorText(code);
    return hasDecodableAudio(*input) ? "" : "It holds no audio that can be decoded.";
  }
};

}  // namespace
}  // namespace audio::file::plugin

audio::file::PluginInfo* createPluginInfo() { return new audio::file::plugin::AvformatInfo; }
