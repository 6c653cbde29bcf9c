// Loads a module library and runs its entries, as the host does.
//
//   runtime::Module const fixedPoint("libfixednumclass", "libfixednumclass");
//   runtime::Module const irDebug("libirdebug", "irdebug");

#pragma once

#include <string>

#include "platform/foundation/shared_library.hpp"
#include "platform/runtime/module_descriptor.hpp"

namespace runtime {

class VX_EXPORT Module {
 public:
  // Takes the name of a library in the platform directory, or, with a '/' in it, the path of its file; and
  // what follows the underscore in the names of its entries. Calls VXInitialize_, if there is one.
  Module(std::string const& nameOrPath, std::string const& entrySuffix);

  // Calls VXTerminate_, if there is one, and prints its error. The file stays mapped: the classes that the
  // module registered remain known to the host, and their code lies in it.
  ~Module();

  Module(Module const&) = delete;
  Module& operator=(Module const&) = delete;

  ModuleDescriptor const& descriptor() const { return *descriptor_; }
  fl::SharedLibrary const& library() const { return library_; }

 private:
  fl::SharedLibrary library_;
  ModuleDescriptor const* descriptor_;
  ModuleFunction terminate_;
};

}  // namespace runtime
