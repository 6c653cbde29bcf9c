// The seven classes that show the value classes to the interpreter, in the application "Phylax" of the older
// object system. The native object of their handles is a PlxMetadata pointer.

#pragma once

#include "platform/objects/objdict/application.hpp"

VX_EXPORT UDApplication* GetPhyloApp();

// Each creates and registers its class on first use. The class lives as long as the process.
VX_EXPORT UDClass* GetPlxSpeciesMetadataUDC();
VX_EXPORT UDClass* GetPlxParameterMetadataUDC();
VX_EXPORT UDClass* GetPlxCompartmentMetadataUDC();
VX_EXPORT UDClass* GetPlxFluxMetadataUDC();
VX_EXPORT UDClass* GetPlxSensitivityMetadataUDC();
VX_EXPORT UDClass* GetPlxRunMetadataUDC();
VX_EXPORT UDClass* GetPlxSimMetadataUDC();
