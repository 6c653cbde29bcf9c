// Keeps a media plug-in library loaded, and gives access to its factory.

#pragma once

#include <string>

#include "platform/foundation/shared_library.hpp"

namespace tamutil {

class VX_EXPORT PluginLoader {
 public:
  // Throws the host error "Vexor:library:loadFailed" or "Vexor:library:noFactory".
  PluginLoader(std::string const& path, std::string const& factoryName);

  // Calls the factory. What it makes must be deleted before the loader.
  template <class Product>
  Product* create() const {
    return reinterpret_cast<Product* (*)()>(factory_)();
  }

 private:
  fl::SharedLibrary library_;
  void (*factory_)();
};

}  // namespace tamutil
