#include "simrunmeta/module.hpp"

#include "simrunmeta/classes.hpp"

bool VXInitialize_libsimrunmeta() {
  simdata_initialize();
  return true;
}

void simdata_initialize() {
  GetPlxSpeciesMetadataUDC();
  GetPlxParameterMetadataUDC();
  GetPlxCompartmentMetadataUDC();
  GetPlxFluxMetadataUDC();
  GetPlxSensitivityMetadataUDC();
  GetPlxRunMetadataUDC();
  GetPlxSimMetadataUDC();
}

#define PLX_DEFINE_HOOKS(space)  \
  void space::initDataTypes() {} \
  void space::clearDataTypes() {}
PLX_FOR_EACH_CLASS_NAMESPACE(PLX_DEFINE_HOOKS)
