// The properties through which the interpreter reaches the fields of the value classes.

#pragma once

#include <type_traits>

#include "platform/objects/objdict/property.hpp"
#include "simrunmeta/metadata.hpp"

// The kind of the object, as a fixed text. It is read-only.
class PlxStateMetadata_Type_PIT final : public UDPropInfoTemplate<PlxMetadata> {
 public:
  // Keeps the pointer and makes no copy, so the text must live as long as the property does, as a
  // string literal would.
  explicit PlxStateMetadata_Type_PIT(char const* kind) : UDPropInfoTemplate("string"), kind_(kind) {
    // All three ways of writing are switched off, and write() has an empty body besides, so a call
    // that reaches it drops its value and leaves the object as it was.
    setAccess(UDAccess::kInit, false);
    setAccess(UDAccess::kInternalSet, false);
    setAccess(UDAccess::kExternalSet, false);
  }

 private:
  // Ignores the object: whichever one is asked, the answer is the text given to the constructor.
  UDBorrowedValue read(PlxMetadata const&) const override { return kind_; }
  void write(PlxMetadata&, UDOwnedValue) const override {}

  char const* kind_;
};

class PlxMetadata_GenericField_PIT : public UDPropInfoTemplate<PlxMetadata> {
 public:
  explicit PlxMetadata_GenericField_PIT(char const* typeName) : UDPropInfoTemplate(typeName) {
    // Only this access changes here; the two kinds of set stay as UDPropInfoTemplate leaves them,
    // unlike in the kind property.
    setAccess(UDAccess::kInit, false);
  }

  char const* getDescription() const override { return "Generic metadata field"; }
};

// A text or array field, which is read directly and written through its setter.
template <auto field, auto setter>
class PlxField;

// Deduces the owning class and the element type from the two member pointers. Both must belong to
// the same class and agree on the type: a char* field needs a setter that takes char*. Any other
// pair matches no specialisation and does not compile, since the primary template is only
// declared.
template <class Owner, class Value, Value* Owner::*field, void (Owner::*setter)(Value*)>
class PlxField<field, setter> final : public PlxMetadata_GenericField_PIT {
 public:
  PlxField() : PlxMetadata_GenericField_PIT(kIsText ? "string" : "Vexor array") {}

 private:
  // Settles both the type name passed to the base and the alternative that write() takes out, so
  // the two cannot disagree: char gives "string" and UDText, anything else "Vexor array" and
  // matrix::unique_array.
  static constexpr bool kIsText = std::is_same_v<Value, char>;
  using Owned = std::conditional_t<kIsText, UDText, matrix::unique_array>;

  // Hands out the field's own pointer. The cast is not checked at run time, so the property must
  // be used only on objects that really are an Owner.
  UDBorrowedValue read(PlxMetadata const& object) const override {
    return static_cast<Owner const&>(object).*field;
  }

  // std::get throws if the value holds another alternative, before the setter runs. After
  // release() nothing here frees the pointer, which is then the setter's to deal with.
  void write(PlxMetadata& object, UDOwnedValue value) const override {
    (static_cast<Owner&>(object).*setter)(std::get<Owned>(value).release());
  }
};

// The name serves sensitivities too, which are no states.
using PlxStateMetadata_Name_PIT = PlxField<&PlxMetadata::name, &PlxMetadata::setName>;
using PlxStateMetadata_Units_PIT = PlxField<&PlxStateMetadata::units, &PlxStateMetadata::setUnits>;
using PlxSpeciesMetadata_Compartment_PIT =
    PlxField<&PlxSpeciesMetadata::compartment, &PlxSpeciesMetadata::setCompartment>;
using PlxParameterMetadata_Reaction_PIT =
    PlxField<&PlxParameterMetadata::reaction, &PlxParameterMetadata::setReaction>;
using PlxCompartmentMetadata_Owner_PIT =
    PlxField<&PlxCompartmentMetadata::owner, &PlxCompartmentMetadata::setOwner>;

using PlxSensitivityMetadata_OutType_PIT =
    PlxField<&PlxSensitivityMetadata::outputType, &PlxSensitivityMetadata::setOutputType>;
using PlxSensitivityMetadata_OutName_PIT =
    PlxField<&PlxSensitivityMetadata::outputName, &PlxSensitivityMetadata::setOutputName>;
using PlxSensitivityMetadata_OutQual_PIT =
    PlxField<&PlxSensitivityMetadata::outputQualifier, &PlxSensitivityMetadata::setOutputQualifier>;
using PlxSensitivityMetadata_InType_PIT =
    PlxField<&PlxSensitivityMetadata::inputType, &PlxSensitivityMetadata::setInputType>;
using PlxSensitivityMetadata_InName_PIT =
    PlxField<&PlxSensitivityMetadata::inputName, &PlxSensitivityMetadata::setInputName>;
using PlxSensitivityMetadata_InQual_PIT =
    PlxField<&PlxSensitivityMetadata::inputQualifier, &PlxSensitivityMetadata::setInputQualifier>;
using PlxSensitivityMetadata_Units_PIT =
    PlxField<&PlxSensitivityMetadata::units, &PlxSensitivityMetadata::setUnits>;

using PlxRunMetadata_ConfigSet_PIT = PlxField<&PlxRunMetadata::configSet, &PlxRunMetadata::setConfigSet>;
using PlxRunMetadata_ParameterSet_PIT =
    PlxField<&PlxRunMetadata::parameterSet, &PlxRunMetadata::setParameterSet>;
using PlxRunMetadata_RuntimeInfo_PIT =
    PlxField<&PlxRunMetadata::runtimeInfo, &PlxRunMetadata::setRuntimeInfo>;

using PlxSimMetadata_ModelName_PIT =
    PlxField<&PlxSimulationMetadata::modelName, &PlxSimulationMetadata::setModelName>;
using PlxSimMetadata_ModelUUID_PIT =
    PlxField<&PlxSimulationMetadata::modelUUID, &PlxSimulationMetadata::setModelUUID>;
using PlxSimMetadata_StartDate_PIT =
    PlxField<&PlxSimulationMetadata::startTime, &PlxSimulationMetadata::setStartTime>;
using PlxSimMetadata_SimulationType_PIT =
    PlxField<&PlxSimulationMetadata::simulationType, &PlxSimulationMetadata::setSimulationType>;
