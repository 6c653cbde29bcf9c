// How native values cross the class-object system.
//
// Conversion<T> has `typeText`, the name under which T is declared; `toValue` and `fromValue`, as far as T
// travels in that direction; and `kIsArray`, whether the value is an array, which toValue makes anew.

#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "platform/objects/binding.hpp"
#include "platform/objects/object_arrays.hpp"

namespace vcos::factory {

// A class whose objects stand behind those of the class that has the full name kClassName.
template <class T>
concept Wrapper = std::derived_from<T, Wrappable> && requires {
  T::kClassName;
};

// An object that is missing, detached or of another class is the error "Vexor:class:detached".
template <Wrapper T>
T& wrapperOf(COSInterface const* object) {
  T* const wrapper = object ? dynamic_cast<T*>(object->getBoundInstance(T::kClassName)) : nullptr;
  validateSelfPointer(wrapper);
  return *wrapper;
}

// The array's first object; null if it has none.
COSInterfacePtr firstObject(COSValue array);

// A heterogeneous row of new objects, each of which takes its wrapper with it when it goes.
qxArray* adoptAll(std::vector<std::unique_ptr<Wrappable>> wrappers, char const* className);

template <class T>
struct Conversion;

// The conversion of a parameter or result type.
template <class T>
using ConversionOf = Conversion<std::remove_cvref_t<T>>;

template <>
struct Conversion<void> {
  static std::string typeText() { return "void"; }
};

template <class T>
requires std::is_arithmetic_v<T>
struct Conversion<T> {
  static constexpr bool kIsArray = false;
  static std::string typeText() { return qxClassNameFromID(matrix::class_id<T>) + std::string(" scalar"); }
  static COSValue toValue(T number) { return COSValue::of(number); }
  static T fromValue(COSValue value) { return value.as<T>(); }
};

template <>
struct Conversion<std::string> {
  static constexpr bool kIsArray = true;
  static std::string typeText() { return "char"; }
  static COSValue toValue(std::string const& text) { return qxCreateString(text.c_str()); }
  // Anything but a single text is the error "Vexor:class:mustBeText".
  static std::string fromValue(COSValue value);
};

template <>
struct Conversion<std::vector<std::string>> {
  static constexpr bool kIsArray = true;
  static std::string typeText() { return "cell"; }
  // A column.
  static COSValue toValue(std::vector<std::string> const& texts);
  static std::vector<std::string> fromValue(COSValue value);
};

// A wrapper that stays its owner's.
template <Wrapper T>
struct Conversion<T*> {
  static constexpr bool kIsArray = true;
  static std::string typeText() { return T::kClassName; }
  static COSValue toValue(T* wrapper) { return BindingRegistry::announce(wrapper, T::kClassName); }
};

// New wrappers, which pass to their objects.
template <Wrapper T>
struct Conversion<std::vector<std::unique_ptr<T>>> {
  static constexpr bool kIsArray = true;
  static std::string typeText() { return Conversion<std::vector<T*>>::typeText(); }
  static COSValue toValue(std::vector<std::unique_ptr<T>> wrappers) {
    return adoptAll({std::move_iterator(wrappers.begin()), std::move_iterator(wrappers.end())},
                    T::kClassName);
  }
};

// The borrowed wrappers of an array's objects. None is null.
template <Wrapper T>
struct Conversion<std::vector<T*>> {
  static std::string typeText() { return T::kClassName + std::string(" vector"); }
  static std::vector<T*> fromValue(COSValue value) {
    std::vector<T*> wrappers;
    for (qxSize i = 0; i < qxGetNumberOfElements(value.array()); ++i) {
      wrappers.push_back(&wrapperOf<T>(omGetArrayElement(value.array(), i).get()));
    }
    return wrappers;
  }
};

}  // namespace vcos::factory
