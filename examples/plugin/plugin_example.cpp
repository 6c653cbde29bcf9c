// Gets a filter from a configuration script, and watches its library come and go.

#include <dlfcn.h>

#include <iostream>

#include "examples/plugin/filter.hpp"
#include "platform/foundation/installation.hpp"
#include "plugin/dynamic_loader.hpp"
#include "plugin/script/containers.hpp"

// Builds a container from a script, takes one filter out of it and releases the container before
// calling the filter. The library's state is printed after each of these stages and once more when
// the filter is gone.
int main() {
  std::string const folder = std::string(svVexorRoot()) + "/fixtures/plugin_example/";
  auto const show = [library = folder + plugin::map_library_name("examplefilters")](char const* when) {
    // RTLD_NOLOAD only looks for a library that is already loaded. A handle found this way still
    // counts as a reference, so without dlclose the check itself would keep the library in memory.
    void* const handle = dlopen(library.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    std::cout << when << ": the library is " << (handle ? "loaded" : "not loaded") << '\n';
    if (handle) dlclose(handle);
  };

  auto app = plugin::script::load_container(folder + "app.jscfg");
  show("scripts read");

  auto amplifier = plugin::acquire<Filter>(*app, "amplifier");
  app.reset();
  show("filter acquired, container released");
  std::cout << "amplifier(0.25) = " << amplifier->apply(0.25) << '\n';

  amplifier.reset();
  show("filter released");
}
