// The entry of libmjpegreader.

#include "media/video/mjpeg/reader.hpp"

namespace mjpegreader {

// Offers the AVI reader to the plugin host. createPlugin() hands out a heap-allocated factory that
// makes one reader per file, and whether a file can be read shows only when that reader is
// constructed.
class Controller final : public framework::IControl {
 public:
  framework::IFileReader* createFileReader(std::u16string const& filename,
                                           framework::IEventHandler* handler) override {
    return new MJpegAviFileReader(filename, handler);
  }

  std::vector<framework::FileFormatInfo> getSupportedFormats() const override {
    return {{"avi", "AVI File"}};
  }
  std::int32_t getPriority() const override { return 3; }
};

}  // namespace mjpegreader

extern "C" VX_EXPORT multimedia::reader::plugin::IControl* createPlugin() {
  return new mjpegreader::Controller;
}
