#include "platform/runtime/module.hpp"

#include "platform/foundation/console.hpp"
#include "platform/foundation/exceptions.hpp"

namespace runtime {
namespace {

ModuleDescriptor const* query(fl::SharedLibrary const& library, std::string const& entry) {
  auto* const function = library.find<ModuleDescriptor const*()>(entry);
  if (!function)
    throw fl::except::HostError("Vexor:module:noEntry", "The library does not export " + entry + ".");
  return function();
}

}  // namespace

// Some modules' entries answer a flag, which the host has no use for, so all are called as procedures.
Module::Module(std::string const& nameOrPath, std::string const& entrySuffix)
    : library_(fl::libraryFile(nameOrPath)),
      descriptor_(query(library_, "QueryVXFcnTable_" + entrySuffix)),
      terminate_(library_.find<void()>("VXTerminate_" + entrySuffix)) {
  library_.keepResident();
  if (auto* const initialize = library_.find<void()>("VXInitialize_" + entrySuffix)) initialize();
}

Module::~Module() {
  try {
    if (terminate_) terminate_();
  } catch (std::exception const& error) {
    services::io::VXStream::VXErr().write("Error while terminating " + utModuleNameFromAddress(descriptor_) +
                                          ": " + error.what() + '\n');
  }
}

}  // namespace runtime
