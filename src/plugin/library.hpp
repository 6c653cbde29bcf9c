// For the authors of plug-in libraries: the two functions that a library exports for each of its plug-ins.

#pragma once

#include "platform/foundation/export.hpp"
#include "plugin/container.hpp"

namespace plugin {

// A library that reports another version is rejected.
inline constexpr int kLibraryVersion = 0;

}  // namespace plugin

// Exports a plug-in. The arguments after its name are an expression that makes its factory, which lives until
// the library is unloaded: VX_EXPORT_PLUGIN(png, PngFactory())
#define VX_EXPORT_PLUGIN(name, ...)                                                                    \
  extern "C" VX_EXPORT int __fl_plugin_library_version__##name() { return ::plugin::kLibraryVersion; } \
  extern "C" VX_EXPORT ::plugin::factory_base* __fl_plugin_export__##name() {                          \
    static auto factory = __VA_ARGS__;                                                                 \
    return &factory;                                                                                   \
  }
