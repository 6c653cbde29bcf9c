// The entry of libqtkitreader.

#include "media/video/qtkit/reader.hpp"
#include "platform/media/video/qtkit/movie_types.hpp"

namespace qtkitplugin {

// Lists the movie types that the framework knows, and makes the QuickTime readers. The listing
// runs as a functor on the main thread, because its invoker is not marked thread-safe. The functor
// gathers the formats in itself and lives on the caller's stack, so they are read only after
// invoke() has returned.
class GetSupportedFormatsFcn final : public QTInvoker::Functor {
 public:
  void operator()() override {
    using namespace qtkit;
    for (std::string const& type : QTMovie::movieTypesWithOptions(0)) {
      if (!UTTypeConformsTo(type, kUTTypeMovie)) continue;
      // A type without a preferred file extension is left out, while one without a description is
      // listed with an empty one.
      if (auto const extension = UTTypeCopyPreferredTagWithClass(type, kUTTagClassFilenameExtension)) {
        formats_.emplace_back(*extension, UTTypeCopyDescription(type).value_or(""));
      }
    }
  }

  std::vector<framework::FileFormatInfo> getFormats() const { return formats_; }

 private:
  std::vector<framework::FileFormatInfo> formats_;
};

class Controller final : public framework::IControl {
 public:
  framework::IFileReader* createFileReader(std::u16string const& filename,
                                           framework::IEventHandler* handler) override {
    return new QTKitFileReader(filename, handler);
  }

  std::vector<framework::FileFormatInfo> getSupportedFormats() const override {
    GetSupportedFormatsFcn list;
    QTInvoker(false).invoke(list);
    return list.getFormats();
  }

  std::int32_t getPriority() const override { return 2; }
};

}  // namespace qtkitplugin

extern "C" VX_EXPORT multimedia::reader::plugin::IControl* createPlugin() {
  return new qtkitplugin::Controller;
}
