#include "simrunmeta/classes.hpp"

#include "simrunmeta/metadata_class.hpp"
#include "simrunmeta/properties.hpp"
#include "simrunmeta/struct_fields.hpp"

namespace {

// Objects are filled field by field, so that each copy has an owner before the next one can fail.
template <class Value>
std::unique_ptr<Value> makeNamed(qxArray const* fields) {
  auto value = std::make_unique<Value>();
  value->setName(getStringFieldFromStruct(fields, "Name"));
  return value;
}

template <class State>
std::unique_ptr<State> makeState(qxArray const* fields) {
  auto state = makeNamed<State>(fields);
  state->setUnits(getStringFieldFromStruct(fields, "Units"));
  return state;
}

class PlxSpeciesMetadataUDC final : public PlxMetadataUDC {
 public:
  PlxSpeciesMetadataUDC() : PlxMetadataUDC("SpeciesMetadata") {
    add<PlxStateMetadata_Type_PIT>("Type", "species");
    add<PlxStateMetadata_Name_PIT>("Name");
    add<PlxSpeciesMetadata_Compartment_PIT>("Compartment");
    add<PlxStateMetadata_Units_PIT>("Units");
  }

 private:
  std::unique_ptr<PlxMetadata> makeValue(qxArray const* fields) const override {
    auto species = makeState<PlxSpeciesMetadata>(fields);
    species->setCompartment(getStringFieldFromStruct(fields, "Compartment"));
    return species;
  }
};

class PlxParameterMetadataUDC final : public PlxMetadataUDC {
 public:
  PlxParameterMetadataUDC() : PlxMetadataUDC("ParameterMetadata") {
    add<PlxStateMetadata_Type_PIT>("Type", "parameter");
    add<PlxStateMetadata_Name_PIT>("Name");
    add<PlxParameterMetadata_Reaction_PIT>("Reaction");
    add<PlxStateMetadata_Units_PIT>("Units");
  }

 private:
  std::unique_ptr<PlxMetadata> makeValue(qxArray const* fields) const override {
    auto parameter = makeState<PlxParameterMetadata>(fields);
    parameter->setReaction(getStringFieldFromStruct(fields, "Reaction"));
    return parameter;
  }
};

class PlxCompartmentMetadataUDC final : public PlxMetadataUDC {
 public:
  PlxCompartmentMetadataUDC() : PlxMetadataUDC("CompartmentMetadata") {
    add<PlxStateMetadata_Type_PIT>("Type", "compartment");
    add<PlxCompartmentMetadata_Owner_PIT>("Owner");
    add<PlxStateMetadata_Name_PIT>("Name");
    add<PlxStateMetadata_Units_PIT>("Units");
  }

 private:
  std::unique_ptr<PlxMetadata> makeValue(qxArray const* fields) const override {
    auto compartment = makeState<PlxCompartmentMetadata>(fields);
    compartment->setOwner(getStringFieldFromStruct(fields, "Owner"));
    return compartment;
  }
};

class PlxFluxMetadataUDC final : public PlxMetadataUDC {
 public:
  PlxFluxMetadataUDC() : PlxMetadataUDC("FluxMetadata") {
    add<PlxStateMetadata_Type_PIT>("Type", "flux");
    add<PlxStateMetadata_Name_PIT>("Name");
    add<PlxStateMetadata_Units_PIT>("Units");
  }

 private:
  std::unique_ptr<PlxMetadata> makeValue(qxArray const* fields) const override {
    return makeState<PlxStateMetadata>(fields);
  }
};

class PlxSensitivityMetadataUDC final : public PlxMetadataUDC {
 public:
  PlxSensitivityMetadataUDC() : PlxMetadataUDC("SensitivityMetadata") {
    add<PlxStateMetadata_Type_PIT>("Type", "sensitivity");
    add<PlxStateMetadata_Name_PIT>("Name");
    add<PlxSensitivityMetadata_OutType_PIT>("OutputType");
    add<PlxSensitivityMetadata_OutName_PIT>("OutputName");
    add<PlxSensitivityMetadata_OutQual_PIT>("OutputQualifier");
    add<PlxSensitivityMetadata_InType_PIT>("InputType");
    add<PlxSensitivityMetadata_InName_PIT>("InputName");
    add<PlxSensitivityMetadata_InQual_PIT>("InputQualifier");
    add<PlxSensitivityMetadata_Units_PIT>("Units");
  }

 private:
  std::unique_ptr<PlxMetadata> makeValue(qxArray const* fields) const override {
    auto sensitivity = makeNamed<PlxSensitivityMetadata>(fields);
    sensitivity->setOutputType(getStringFieldFromStruct(fields, "OutputType"));
    sensitivity->setOutputName(getStringFieldFromStruct(fields, "OutputName"));
    sensitivity->setOutputQualifier(getStringFieldFromStruct(fields, "OutputQualifier"));
    sensitivity->setInputType(getStringFieldFromStruct(fields, "InputType"));
    sensitivity->setInputName(getStringFieldFromStruct(fields, "InputName"));
    sensitivity->setInputQualifier(getStringFieldFromStruct(fields, "InputQualifier"));
    sensitivity->setUnits(getStringFieldFromStruct(fields, "Units"));
    return sensitivity;
  }
};

class PlxRunMetadataUDC final : public PlxMetadataUDC {
 public:
  PlxRunMetadataUDC() : PlxMetadataUDC("RunMetadata") {
    add<PlxRunMetadata_ConfigSet_PIT>("ConfigSet");
    add<PlxRunMetadata_ParameterSet_PIT>("Patch");
    add<PlxRunMetadata_RuntimeInfo_PIT>("RuntimeInfo");
  }

 private:
  std::unique_ptr<PlxMetadata> makeValue(qxArray const* fields) const override {
    auto run = makeNamed<PlxRunMetadata>(fields);
    run->setRunID(getIntFieldFromStruct(fields, "RunID"));
    run->setConfigSet(copyqxFieldFromStruct(fields, "ConfigSet"));
    run->setParameterSet(copyqxFieldFromStruct(fields, "Patch"));
    run->setRuntimeInfo(copyqxFieldFromStruct(fields, "RuntimeInfo"));
    return run;
  }
};

class PlxSimMetadataUDC final : public PlxMetadataUDC {
 public:
  PlxSimMetadataUDC() : PlxMetadataUDC("SimulationMetadata") {
    add<PlxSimMetadata_ModelName_PIT>("ModelName");
    add<PlxSimMetadata_ModelUUID_PIT>("ModelUUID");
    add<PlxSimMetadata_StartDate_PIT>("SimDate");
    add<PlxSimMetadata_SimulationType_PIT>("SimulationType");
  }

 private:
  std::unique_ptr<PlxMetadata> makeValue(qxArray const* fields) const override {
    auto simulation = makeNamed<PlxSimulationMetadata>(fields);
    simulation->setModelName(getStringFieldFromStruct(fields, "ModelName"));
    simulation->setModelUUID(getStringFieldFromStruct(fields, "ModelUUID"));
    simulation->setStartTime(copyqxFieldFromStruct(fields, "SimDate"));
    simulation->setFinishTime(copyqxFieldFromStruct(fields, "FinishDate"));
    simulation->setSimulationType(getStringFieldFromStruct(fields, "SimulationType"));
    return simulation;
  }
};

template <class Description>
UDClass* registered() {
  static UDClass* const description = GetPhyloApp()->registerClass(std::make_unique<Description>());
  return description;
}

}  // namespace

UDApplication* GetPhyloApp() {
  return static_cast<UDApplication*>(UDApplicationManager::getApplication("Phylax")->getObject());
}

UDClass* GetPlxSpeciesMetadataUDC() { return registered<PlxSpeciesMetadataUDC>(); }
UDClass* GetPlxParameterMetadataUDC() { return registered<PlxParameterMetadataUDC>(); }
UDClass* GetPlxCompartmentMetadataUDC() { return registered<PlxCompartmentMetadataUDC>(); }
UDClass* GetPlxFluxMetadataUDC() { return registered<PlxFluxMetadataUDC>(); }
UDClass* GetPlxSensitivityMetadataUDC() { return registered<PlxSensitivityMetadataUDC>(); }
UDClass* GetPlxRunMetadataUDC() { return registered<PlxRunMetadataUDC>(); }
UDClass* GetPlxSimMetadataUDC() { return registered<PlxSimMetadataUDC>(); }
