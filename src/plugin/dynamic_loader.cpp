#include "plugin/dynamic_loader.hpp"

#include <boost/make_shared.hpp>

#include "platform/foundation/installation.hpp"
#include "plugin/sysdep/posix.hpp"

namespace plugin {

dynamic_loader::~dynamic_loader() = default;

boost::shared_ptr<dynamic_loader> get_default_dynamic_loader() {
  static auto const loader = boost::make_shared<sysdep::posix::default_dynamic_loader>();
  return loader;
}

std::string map_library_name(std::string const& name) { return "lib" + name + fl::kSharedLibrarySuffix; }

}  // namespace plugin
