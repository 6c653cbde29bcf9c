// The entries of the module. It has no terminating entry: its classes stay registered.

#pragma once

#include "platform/foundation/export.hpp"

extern "C" {

// Both register those of the seven classes that are not registered yet. The first always answers true.
VX_EXPORT bool VXInitialize_libsimrunmeta();
VX_EXPORT void simdata_initialize();
}

// Each class has a namespace with the hooks that set up and clear data types of its own. None has such a
// type, so the hooks do nothing.
#define PLX_FOR_EACH_CLASS_NAMESPACE(apply)                                                 \
  apply(PlxSpeciesMetadataNS) apply(PlxParameterMetadataNS) apply(PlxCompartmentMetadataNS) \
      apply(PlxFluxMetadataNS) apply(PlxSensitivityMetadataNS) apply(PlxRunMetadataNS)      \
          apply(PlxSimMetadataNS)

#define PLX_DECLARE_HOOKS(space)   \
  namespace space {                \
  VX_EXPORT void initDataTypes();  \
  VX_EXPORT void clearDataTypes(); \
  }
PLX_FOR_EACH_CLASS_NAMESPACE(PLX_DECLARE_HOOKS)
#undef PLX_DECLARE_HOOKS
