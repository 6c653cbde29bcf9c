// The plug-ins of one library file, as a container for any number of threads.
//
// Every acquisition loads the library and makes a new object, which keeps the library loaded for as long as
// it lives. A plug-in that the library does not export is not found. The exceptions are
//
//   std::runtime_error            the library cannot be loaded
//   std::logic_error              it is of another version, or its factory or object is null
//   plugin_type_mismatch_error    the factory's type has another name than the one asked for
//   plugin_init_error             the factory threw
//   plugin_recursion_limit_error  64 acquisitions from libraries are in progress on this thread
//
// and whatever else the library throws, after which it stays loaded until the process ends.

#pragma once

#include <string>

#include "plugin/container.hpp"
#include "plugin/dynamic_loader.hpp"

namespace plugin {

class VX_EXPORT shared_library_container : public concurrent_container {
 public:
  // The loader gets the path as it stands.
  explicit shared_library_container(std::string const& path, boost::shared_ptr<dynamic_loader> const& loader =
                                                                 get_default_dynamic_loader());

  result acquire_opaque(std::type_info const& type, identifier const& id, optional_config const& argument,
                        container& requester) override;

 private:
  std::string const path_;
  boost::shared_ptr<dynamic_loader> const loader_;
};

}  // namespace plugin
