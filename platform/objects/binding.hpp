// The factory services, for classes whose objects stand for C++ objects, their wrappers, that have lives of
// their own.
//
// Such a class answers null from allocateInstance, finds the wrapper with COSInterface::getBoundInstance, and
// in deallocateInstance calls `BindingRegistry::remove(static_cast<Wrappable*>(native))`.

#pragma once

#include <memory>

#include "platform/objects/object.hpp"
#include "platform/objects/signature.hpp"

namespace vcos::factory {

namespace full {

// The base of all wrappers. Destroying one retracts its binding.
class VX_EXPORT Wrappable {
 public:
  virtual ~Wrappable();
};

}  // namespace full

using full::Wrappable;

// Which object stands for which wrapper. It keeps no object alive.
class VX_EXPORT BindingRegistry {
 public:
  // A new 1-by-1 array with the wrapper's object, which is made, of the named class, if none lives. The
  // wrapper stays its owner's. Null gives a 0-by-0 array of that class.
  static qxArray* announce(Wrappable* wrapper, COSNameID className);
  // The same for a wrapper that has no other owner: it is deleted when its object goes.
  static qxArray* adopt(std::unique_ptr<Wrappable> wrapper, COSNameID className);
  // Binds the wrapper to the object that a constructor was given. With `takeOver`, the wrapper is deleted
  // when that object goes. If this throws, the wrapper is still the caller's.
  static void announceForConstructor(Wrappable* wrapper, COSNameID className, qxArray const* object,
                                     bool takeOver);

  // For a wrapper that goes first: its object lives on, detached.
  static void retract(Wrappable* wrapper);
  // For an object that goes first: forgets the binding, and deletes a wrapper that was taken over. It answers
  // true if the wrapper still exists, so that a class that owns all its wrappers may delete it; false for
  // null.
  static bool remove(Wrappable* wrapper);
};

struct VX_EXPORT Invoker {
  // The inputs are the object, unless its type is null, and the arguments. The output type "void" declares
  // none.
  static void createSignature(char const* description, char const* outputType, char const* selfType,
                              COSMethodSignaturePtr& signature);
  static void createSignature(char const* description, char const* outputType, char const* selfType,
                              char const* argumentType, COSMethodSignaturePtr& signature);
  static void createSignature(char const* description, char const* outputType, char const* selfType,
                              char const* firstType, char const* secondType,
                              COSMethodSignaturePtr& signature);
};

// Raises "Vexor:class:detached" for null.
VX_EXPORT void validateSelfPointer(void const* self);
// "Vexor:class:mustBeCellArray" and "Vexor:class:mustBeString". The index counts from 0, the message from 1.
[[noreturn]] VX_EXPORT void errorMustBeCellArray();
[[noreturn]] VX_EXPORT void errorMustBeString(std::size_t index);

}  // namespace vcos::factory
