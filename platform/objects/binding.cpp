/*
 * Maps each wrapper to the object that stands for it, while the object holds the wrapper as its
 * native data. Either side may go first: a dying wrapper retracts itself and blanks the object's
 * data, and for a dying object its class calls remove. The map refers to objects weakly, so one is
 * locked and checked for destruction before it is used again. The remaining functions declare
 * method signatures and raise errors.
 */
#include "platform/objects/binding.hpp"

#include <unordered_map>

#include "platform/objects/class.hpp"
#include "platform/objects/errors.hpp"
#include "platform/objects/object_arrays.hpp"

namespace vcos::factory {
namespace {

struct Binding {
  std::weak_ptr<COSInterface> object;
  bool takenOver;
};

// Never destroyed: wrappers may go while the process ends.
std::unordered_map<Wrappable*, Binding>& bindings() {
  static auto* const instance = new std::unordered_map<Wrappable*, Binding>;
  return *instance;
}

void storeWrapper(COSInterface& object, Wrappable* wrapper) {
  // The data is filed under the object's actual class, not under a class name that the caller
  // gave.
  object.setNativeData(object.getObjectClass()->getNameID(), wrapper);
}

void attach(Wrappable* wrapper, COSInterfacePtr const& object, bool takenOver) {
  bindings()[wrapper] = {object, takenOver};
  storeWrapper(*object, wrapper);
}

COSInterfacePtr objectFor(Wrappable* wrapper, COSNameID className) {
  // An entry may outlast its object. A new object is then made and takes its place in the entry.
  if (auto const known = bindings().find(wrapper); known != bindings().end()) {
    if (auto object = known->second.object.lock(); object && !object->isDestroyed()) return object;
  }
  COSClass* const theClass = COSClass::getClass(className);
  if (!theClass) raise("unknownClass", "There is no class " + className.str() + ".");
  COSInterfacePtr object = theClass->newInstance();
  attach(wrapper, object, false);
  return object;
}

}  // namespace

full::Wrappable::~Wrappable() { BindingRegistry::retract(this); }

qxArray* BindingRegistry::announce(Wrappable* wrapper, COSNameID className) {
  return wrapper ? omCreateVCOSScalar(objectFor(wrapper, className)) : omCreateVCOSMatrix(0, 0, className);
}

qxArray* BindingRegistry::adopt(std::unique_ptr<Wrappable> wrapper, COSNameID className) {
  qxArray* const array = announce(wrapper.get(), className);
  // Ownership is given up only after announce has succeeded. If that throws, the unique_ptr still
  // deletes the wrapper, whose destructor retracts any binding already made.
  if (wrapper) bindings().at(wrapper.release()).takenOver = true;
  return array;
}

void BindingRegistry::announceForConstructor(Wrappable* wrapper, COSNameID className, qxArray const* object,
                                             bool takeOver) {
  COSInterfacePtr const made = omGetArrayElement(object, 0);
  // Both checks come before attach, so a wrong object leaves the registry as it was.
  if (!made || !made->isA(className.str()))
    raise("wrongType", "Expected an object of " + className.str() + ".");
  attach(wrapper, made, takeOver);
}

void BindingRegistry::retract(Wrappable* wrapper) {
  auto const binding = bindings().extract(wrapper);
  // Nothing is left to do for a wrapper that was never bound, or that remove has already taken
  // out.
  if (!binding) return;
  if (auto const object = binding.mapped().object.lock(); object && !object->isDestroyed())
    storeWrapper(*object, nullptr);
}

bool BindingRegistry::remove(Wrappable* wrapper) {
  // Taken out first, since the wrapper's destructor comes back to retract.
  auto const binding = bindings().extract(wrapper);
  // A wrapper that was not taken over is left alone: it gives true, even if it was never bound,
  // and null gives false.
  if (!binding || !binding.mapped().takenOver) return wrapper != nullptr;
  delete wrapper;
  return false;
}

void Invoker::createSignature(char const* description, char const* outputType, char const* selfType,
                              COSMethodSignaturePtr& signature) {
  createSignature(description, outputType, selfType, nullptr, nullptr, signature);
}

void Invoker::createSignature(char const* description, char const* outputType, char const* selfType,
                              char const* argumentType, COSMethodSignaturePtr& signature) {
  createSignature(description, outputType, selfType, argumentType, nullptr, signature);
}

void Invoker::createSignature(char const*, char const* outputType, char const* selfType,
                              char const* firstType, char const* secondType,
                              COSMethodSignaturePtr& signature) {
  signature = COSMethodSignature::createMethodSignature();
  // Inputs are declared in this order and null types are skipped: a null self type with one
  // argument type gives a single input.
  for (char const* const type : {selfType, firstType, secondType}) {
    if (type) signature->addInput(type);
  }
  if (outputType && std::string_view(outputType) != "void") signature->addOutput(outputType);
}

void validateSelfPointer(void const* self) {
  if (!self) raise("detached", "The object is empty, or what it stood for has been deleted.");
}

void errorMustBeCellArray() { raise("mustBeCellArray", "The value must be a cell array."); }

void errorMustBeString(std::size_t index) {
  raise("mustBeString", "Element " + std::to_string(index + 1) + " of the cell array must be text.");
}

}  // namespace vcos::factory
