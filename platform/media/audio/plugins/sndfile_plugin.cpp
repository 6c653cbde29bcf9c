// The cross-platform audio-file plug-in, over libsndfile.

#include <sndfile.h>

#include <memory>

#include "platform/media/audio/plugins/listed_formats.hpp"

namespace audio::file::plugin {
namespace {

class SndfileInfo final : public ListedFormats {
 public:
  // "aifc" is listed for reading only.
  SndfileInfo()
      : ListedFormats(CROSS_PLATFORM,
                      {"aif", "aifc", "aiff", "au", "caf", "flac", "oga", "ogg", "opus", "w64", "wav"},
                      {"aif", "aiff", "au", "caf", "flac", "oga", "ogg", "opus", "w64", "wav"}) {}

 private:
  std::string findFault(std::string const& path) const override {
    // libsndfile wants the format field zero when it opens a file for reading.
    SF_INFO info{};
    // unique_ptr skips its deleter for null, so sf_close runs only after a successful open.
    std::unique_ptr<SNDFILE, decltype(&sf_close)> const file(sf_open(path.c_str(), SFM_READ, &info),
                                                             sf_close);
    // With no handle to ask, null selects the error of the failed sf_open.
    return file ? "" : sf_strerror(nullptr);
  }
};

}  // namespace
}  // namespace audio::file::plugin

// Takes its C linkage from the declaration in plugin_info.hpp, so it can be found by its plain
// name.
audio::file::PluginInfo* createPluginInfo() { return new audio::file::plugin::SndfileInfo; }
