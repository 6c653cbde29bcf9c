// The entry of libmj2reader.

#include "media/video/mj2/reader.hpp"

namespace mj2reader {

// Describes the Motion JPEG 2000 format to the host and makes its readers.
class Controller final : public framework::IControl {
 public:
  framework::IFileReader* createFileReader(std::u16string const& filename,
                                           framework::IEventHandler* handler) override {
    // The constructor opens the file and throws on failure. Nothing here keeps the pointer, so the
    // caller must delete the reader.
    return new KakaduFileReader(filename, handler);
  }

  std::vector<framework::FileFormatInfo> getSupportedFormats() const override {
    return {{"mj2", "Motion JPEG2000"}};
  }
  std::int32_t getPriority() const override { return 3; }
};

}  // namespace mj2reader

extern "C" VX_EXPORT multimedia::reader::plugin::IControl* createPlugin() {
  return new mj2reader::Controller;
}
