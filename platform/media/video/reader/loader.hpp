// Loads reader plug-ins and chooses one for a file. A reader must be deleted before the plug-in that made it.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/shared_library.hpp"
#include "platform/media/video/reader/interfaces.hpp"

namespace multimedia::reader::plugin {

class VX_EXPORT Plugin {
 public:
  // Takes a path, or a name such as "libmj2reader". A library without createPlugin is refused with
  // PluginRequirementException.
  explicit Plugin(std::string const& library);

  IControl const& control() const { return *control_; }
  std::unique_ptr<IFileReader> open(std::u16string const& filename, IEventHandler* handler = nullptr) const;

 private:
  fl::SharedLibrary library_;
  std::unique_ptr<IControl> control_;
};

class VX_EXPORT PluginSet {
 public:
  // Without an argument, the plug-ins that come with the product.
  PluginSet();
  explicit PluginSet(std::vector<std::string> const& libraries);

  // Tries the plug-ins that list the file's extension, then the others, each group by falling priority. If
  // all refuse the file, the first refusal is thrown.
  std::unique_ptr<IFileReader> open(std::u16string const& filename, IEventHandler* handler = nullptr) const;

 private:
  std::vector<Plugin> plugins_;
};

// The room that one frame needs in the destination of getFrameData, and of getNativeFrameData.
VX_EXPORT std::size_t frameBytes(IFileReader const& reader);
VX_EXPORT std::size_t nativeFrameBytes(IFileReader const& reader);

}  // namespace multimedia::reader::plugin
