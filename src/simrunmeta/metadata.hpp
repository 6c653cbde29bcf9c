// The value classes that describe the results of a systems-biology simulation.
//
// An object owns all that its fields point to, and any field may be null. Constructors and setters copy
// nothing: they take over texts from the core allocator (utMalloc, utStrdup) and arrays that lie in no
// container. Read the fields directly, but change them only through the setters, which free what they
// replace. There are no locks.

#pragma once

#include "platform/arrays/array.hpp"
#include "platform/foundation/export.hpp"

// Both free what the variable holds, unless that is the new value itself, and store the new value. An array
// then no longer ends with the host call that made it.
VX_EXPORT void strFreeOldTakeNew(char*& variable, char* text);
VX_EXPORT void qxDestroyOldTakeNew(qxArray*& variable, qxArray* array);

class VX_EXPORT PlxMetadata {
 public:
  PlxMetadata();
  explicit PlxMetadata(char* name);
  virtual ~PlxMetadata();

  PlxMetadata(PlxMetadata const&) = delete;
  PlxMetadata& operator=(PlxMetadata const&) = delete;

  virtual void setName(char* text);

  char* name = nullptr;
};

// A quantity that the simulation tracked. A flux is described by this class itself.
class VX_EXPORT PlxStateMetadata : public PlxMetadata {
 public:
  PlxStateMetadata();
  PlxStateMetadata(char* name, char* fullyQualifiedName, char* units);
  ~PlxStateMetadata() override;

  virtual void setFullyQualifiedName(char* text);
  virtual void setUnits(char* text);

  char* fullyQualifiedName = nullptr;
  char* units = nullptr;
};

class VX_EXPORT PlxSpeciesMetadata : public PlxStateMetadata {
 public:
  PlxSpeciesMetadata();
  PlxSpeciesMetadata(char* name, char* fullyQualifiedName, char* units, char* compartment);
  ~PlxSpeciesMetadata() override;

  virtual void setCompartment(char* text);

  char* compartment = nullptr;
};

class VX_EXPORT PlxParameterMetadata : public PlxStateMetadata {
 public:
  PlxParameterMetadata();
  PlxParameterMetadata(char* name, char* fullyQualifiedName, char* units, char* reaction);
  ~PlxParameterMetadata() override;

  virtual void setReaction(char* text);

  char* reaction = nullptr;
};

class VX_EXPORT PlxCompartmentMetadata : public PlxStateMetadata {
 public:
  PlxCompartmentMetadata();
  PlxCompartmentMetadata(char* name, char* fullyQualifiedName, char* units, char* owner);
  ~PlxCompartmentMetadata() override;

  virtual void setOwner(char* text);

  char* owner = nullptr;
};

// The sensitivity of one output to one input.
class VX_EXPORT PlxSensitivityMetadata : public PlxMetadata {
 public:
  PlxSensitivityMetadata();
  PlxSensitivityMetadata(char* name, char* outputType, char* outputName, char* outputQualifier,
                         char* inputType, char* inputName, char* inputQualifier, char* units,
                         char* normalization);
  ~PlxSensitivityMetadata() override;

  virtual void setOutputType(char* text);
  virtual void setOutputName(char* text);
  virtual void setOutputQualifier(char* text);
  virtual void setInputType(char* text);
  virtual void setInputName(char* text);
  virtual void setInputQualifier(char* text);
  virtual void setUnits(char* text);
  virtual void setNormalization(char* text);

  char* outputType = nullptr;
  char* outputName = nullptr;
  char* outputQualifier = nullptr;
  char* inputType = nullptr;
  char* inputName = nullptr;
  char* inputQualifier = nullptr;
  char* units = nullptr;
  char* normalization = nullptr;
};

// One run of a simulation.
class VX_EXPORT PlxRunMetadata : public PlxMetadata {
 public:
  PlxRunMetadata();
  PlxRunMetadata(char* name, int runID, qxArray* configSet, qxArray* parameterSet, qxArray* runtimeInfo);
  ~PlxRunMetadata() override;

  virtual void setRunID(int id);
  virtual void setConfigSet(qxArray* array);
  virtual void setParameterSet(qxArray* array);
  virtual void setRuntimeInfo(qxArray* array);

  int runID = 0;
  qxArray* configSet = nullptr;
  qxArray* parameterSet = nullptr;
  qxArray* runtimeInfo = nullptr;
};

// A simulation as a whole.
class VX_EXPORT PlxSimulationMetadata : public PlxMetadata {
 public:
  PlxSimulationMetadata();
  PlxSimulationMetadata(char* name, char* modelName, char* modelUUID, qxArray* startTime, qxArray* finishTime,
                        char* simulationType);
  ~PlxSimulationMetadata() override;

  virtual void setModelName(char* text);
  virtual void setModelUUID(char* text);
  virtual void setStartTime(qxArray* array);
  virtual void setFinishTime(qxArray* array);
  virtual void setSimulationType(char* text);

  char* modelName = nullptr;
  char* modelUUID = nullptr;
  qxArray* startTime = nullptr;
  qxArray* finishTime = nullptr;
  char* simulationType = nullptr;
};
