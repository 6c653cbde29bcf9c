#include "plugin/dynamic_loader.hpp"

#include <boost/make_shared.hpp>

#include "platform/foundation/installation.hpp"
#include "plugin/sysdep/posix.hpp"

namespace plugin {

dynamic_loader::~dynamic_loader() = default;

boost::shared_ptr<dynamic_loader> get_default_dynamic_loader() {
  // Never destroyed, so that static destructors may still build containers.
  static auto const& loader = *new auto(boost::make_shared<sysdep::posix::default_dynamic_loader>());
  return loader;
}

std::string map_library_name(std::string const& name) { return "lib" + name + fl::kSharedLibrarySuffix; }

}  // namespace plugin
