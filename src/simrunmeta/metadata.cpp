#include "simrunmeta/metadata.hpp"

#include "platform/arrays/matrix.hpp"
#include "platform/foundation/memory.hpp"

namespace {

qxArray* taken(qxArray* array) { return matrix::adopt(array).release(); }

}  // namespace

void strFreeOldTakeNew(char*& variable, char* text) {
  if (variable != text) utFree(variable);
  variable = text;
}

void qxDestroyOldTakeNew(qxArray*& variable, qxArray* array) {
  if (variable != array) qxDestroyArray(variable);
  variable = taken(array);
}

// ---- PlxMetadata

PlxMetadata::PlxMetadata() = default;

PlxMetadata::PlxMetadata(char* name) : name(name) {}

PlxMetadata::~PlxMetadata() { utFree(name); }

void PlxMetadata::setName(char* text) { strFreeOldTakeNew(name, text); }

// ---- PlxStateMetadata

PlxStateMetadata::PlxStateMetadata() = default;

PlxStateMetadata::PlxStateMetadata(char* name, char* fullyQualifiedName, char* units)
    : PlxMetadata(name), fullyQualifiedName(fullyQualifiedName), units(units) {}

PlxStateMetadata::~PlxStateMetadata() {
  utFree(fullyQualifiedName);
  utFree(units);
}

void PlxStateMetadata::setFullyQualifiedName(char* text) { strFreeOldTakeNew(fullyQualifiedName, text); }
void PlxStateMetadata::setUnits(char* text) { strFreeOldTakeNew(units, text); }

// ---- PlxSpeciesMetadata

PlxSpeciesMetadata::PlxSpeciesMetadata() = default;

PlxSpeciesMetadata::PlxSpeciesMetadata(char* name, char* fullyQualifiedName, char* units, char* compartment)
    : PlxStateMetadata(name, fullyQualifiedName, units), compartment(compartment) {}

PlxSpeciesMetadata::~PlxSpeciesMetadata() { utFree(compartment); }

void PlxSpeciesMetadata::setCompartment(char* text) { strFreeOldTakeNew(compartment, text); }

// ---- PlxParameterMetadata

PlxParameterMetadata::PlxParameterMetadata() = default;

PlxParameterMetadata::PlxParameterMetadata(char* name, char* fullyQualifiedName, char* units, char* reaction)
    : PlxStateMetadata(name, fullyQualifiedName, units), reaction(reaction) {}

PlxParameterMetadata::~PlxParameterMetadata() { utFree(reaction); }

void PlxParameterMetadata::setReaction(char* text) { strFreeOldTakeNew(reaction, text); }

// ---- PlxCompartmentMetadata

PlxCompartmentMetadata::PlxCompartmentMetadata() = default;

PlxCompartmentMetadata::PlxCompartmentMetadata(char* name, char* fullyQualifiedName, char* units, char* owner)
    : PlxStateMetadata(name, fullyQualifiedName, units), owner(owner) {}

PlxCompartmentMetadata::~PlxCompartmentMetadata() { utFree(owner); }

void PlxCompartmentMetadata::setOwner(char* text) { strFreeOldTakeNew(owner, text); }

// ---- PlxSensitivityMetadata

PlxSensitivityMetadata::PlxSensitivityMetadata() = default;

PlxSensitivityMetadata::PlxSensitivityMetadata(char* name, char* outputType, char* outputName,
                                               char* outputQualifier, char* inputType, char* inputName,
                                               char* inputQualifier, char* units, char* normalization)
    : PlxMetadata(name),
      outputType(outputType),
      outputName(outputName),
      outputQualifier(outputQualifier),
      inputType(inputType),
      inputName(inputName),
      inputQualifier(inputQualifier),
      units(units),
      normalization(normalization) {}

PlxSensitivityMetadata::~PlxSensitivityMetadata() {
  utFree(outputType);
  utFree(outputName);
  utFree(outputQualifier);
  utFree(inputType);
  utFree(inputName);
  utFree(inputQualifier);
  utFree(units);
  utFree(normalization);
}

void PlxSensitivityMetadata::setOutputType(char* text) { strFreeOldTakeNew(outputType, text); }
void PlxSensitivityMetadata::setOutputName(char* text) { strFreeOldTakeNew(outputName, text); }
void PlxSensitivityMetadata::setOutputQualifier(char* text) { strFreeOldTakeNew(outputQualifier, text); }
void PlxSensitivityMetadata::setInputType(char* text) { strFreeOldTakeNew(inputType, text); }
void PlxSensitivityMetadata::setInputName(char* text) { strFreeOldTakeNew(inputName, text); }
void PlxSensitivityMetadata::setInputQualifier(char* text) { strFreeOldTakeNew(inputQualifier, text); }
void PlxSensitivityMetadata::setUnits(char* text) { strFreeOldTakeNew(units, text); }
void PlxSensitivityMetadata::setNormalization(char* text) { strFreeOldTakeNew(normalization, text); }

// ---- PlxRunMetadata

PlxRunMetadata::PlxRunMetadata() = default;

PlxRunMetadata::PlxRunMetadata(char* name, int runID, qxArray* configSet, qxArray* parameterSet,
                               qxArray* runtimeInfo)
    : PlxMetadata(name),
      runID(runID),
      configSet(taken(configSet)),
      parameterSet(taken(parameterSet)),
      runtimeInfo(taken(runtimeInfo)) {}

PlxRunMetadata::~PlxRunMetadata() {
  qxDestroyArray(configSet);
  qxDestroyArray(parameterSet);
  qxDestroyArray(runtimeInfo);
}

void PlxRunMetadata::setRunID(int id) { runID = id; }
void PlxRunMetadata::setConfigSet(qxArray* array) { qxDestroyOldTakeNew(configSet, array); }
void PlxRunMetadata::setParameterSet(qxArray* array) { qxDestroyOldTakeNew(parameterSet, array); }
void PlxRunMetadata::setRuntimeInfo(qxArray* array) { qxDestroyOldTakeNew(runtimeInfo, array); }

// ---- PlxSimulationMetadata

PlxSimulationMetadata::PlxSimulationMetadata() = default;

PlxSimulationMetadata::PlxSimulationMetadata(char* name, char* modelName, char* modelUUID, qxArray* startTime,
                                             qxArray* finishTime, char* simulationType)
    : PlxMetadata(name),
      modelName(modelName),
      modelUUID(modelUUID),
      startTime(taken(startTime)),
      finishTime(taken(finishTime)),
      simulationType(simulationType) {}

PlxSimulationMetadata::~PlxSimulationMetadata() {
  utFree(modelName);
  utFree(modelUUID);
  qxDestroyArray(startTime);
  qxDestroyArray(finishTime);
  utFree(simulationType);
}

void PlxSimulationMetadata::setModelName(char* text) { strFreeOldTakeNew(modelName, text); }
void PlxSimulationMetadata::setModelUUID(char* text) { strFreeOldTakeNew(modelUUID, text); }
void PlxSimulationMetadata::setStartTime(qxArray* array) { qxDestroyOldTakeNew(startTime, array); }
void PlxSimulationMetadata::setFinishTime(qxArray* array) { qxDestroyOldTakeNew(finishTime, array); }
void PlxSimulationMetadata::setSimulationType(char* text) { strFreeOldTakeNew(simulationType, text); }
