// Describes a wrapper class to the class-object system. Type texts and conversions follow from the types of
// the member functions.
//
//   struct CosLamp final : HandleClassInfo<Lamp, false> {
//     CosLamp() : HandleClassInfo("A lamp.") {}
//     void declare(Factory& members) const override {
//       members.Constructor();
//       members.Property("Lit", &Lamp::lit, &Lamp::setLit);
//       members.Method("toggle", &Lamp::toggle);
//     }
//   };

#pragma once

#include "irdebug/factory/method.hpp"
#include "irdebug/factory/property.hpp"
#include "platform/objects/package.hpp"

namespace vcos::factory {

// Adds members to the class whose wrapper is T.
template <Wrapper T>
class VcosFactory {
 public:
  explicit VcosFactory(COSClass* theClass) : class_(theClass) {}

  void Superclass(char const* fullName) { class_->addSuperclass(fullName, true, false, true); }

  template <class... Arguments>
  void Constructor(char const* description = "", MethodAttributes attributes = {}) {
    class_->addMethod(
        std::make_unique<VcosConstructor<T, Arguments...>>(class_->getName(), attributes, description));
  }

  // A read-only property. Owner is T or one of its bases.
  template <class Owner, class Function>
  void Property(char const* name, Function Owner::*get, PropertyAttributes attributes = {},
                ReleaseCallback onRelease = nullptr) {
    class_->addProperty(std::make_unique<PropertyImpl>(
        name, attributes, std::make_unique<ClassGetter<Owner, Function>>(get, onRelease), nullptr));
  }

  template <class Owner, class Function, class Argument>
  void Property(char const* name, Function Owner::*get, void (Owner::*set)(Argument),
                PropertyAttributes attributes = {}, ReleaseCallback onRelease = nullptr) {
    class_->addProperty(std::make_unique<PropertyImpl>(
        name, attributes, std::make_unique<ClassGetter<Owner, Function>>(get, onRelease),
        std::make_unique<ClassSetter<Owner, Argument>>(set)));
  }

  // A member function runs on the first object of the array that it is called on.
  template <class Result, class... Arguments>
  void Method(char const* name, Result (T::*member)(Arguments...), MethodAttributes attributes = {}) {
    addMember<Result, Arguments...>(name, member, attributes);
  }

  template <class Result, class... Arguments>
  void Method(char const* name, Result (T::*member)(Arguments...) const, MethodAttributes attributes = {}) {
    addMember<Result, Arguments...>(name, member, attributes);
  }

  // A plain function is a static method, unless it has MethodAttributes::kTakesSelf.
  template <class Result, class... Arguments>
  void Method(char const* name, Result (*function)(Arguments...), char const* description = "",
              MethodAttributes attributes = {}) {
    if (!attributes.has(MethodAttributes::kTakesSelf)) attributes.word |= MethodAttributes::kStatic;
    addMethod(name, attributes, description, SignatureTexts::of<Result, Arguments...>(nullptr),
              [function](COSValue const* inputs) { return callWithCells<Arguments...>(function, inputs); });
  }

 private:
  template <class Result, class... Arguments, class Member>
  void addMember(char const* name, Member member, MethodAttributes attributes) {
    attributes.word &= ~MethodAttributes::kTakesSelf;
    addMethod(name, attributes, "", SignatureTexts::of<Result, Arguments...>(T::kClassName),
              [member](COSValue const* inputs) {
                T& self = wrapperOf<T>(firstObject(inputs[0]).get());
                auto const bound = [&](Arguments... arguments) { return (self.*member)(arguments...); };
                return callWithCells<Arguments...>(bound, inputs + 1);
              });
  }

  template <class Body>
  void addMethod(char const* name, MethodAttributes attributes, char const* description,
                 SignatureTexts const& types, Body body) {
    class_->addMethod(std::make_unique<MethodImpl<Body>>(name, attributes, description, types, body));
  }

  COSClass* class_;
};

// A class's name and description. In all else the system's defaults describe a handle class without native
// data of its own.
class VcosFactoryClassInfo : public COSClassInfo {
 public:
  char const* getName() const override { return name_.c_str(); }
  char const* getDescription() const override { return description_.c_str(); }
  char const* getDetailedDescription() const override { return getDescription(); }

 protected:
  VcosFactoryClassInfo(std::string_view fullName, char const* description)
      : name_(fullName.substr(fullName.rfind('.') + 1)), description_(description) {}

 private:
  std::string name_;
  std::string description_;
};

// When an object goes, the registry deletes a wrapper that it has taken over. An owning class also deletes
// one that was only announced.
template <Wrapper T, bool kOwning>
class HandleClassInfo : public VcosFactoryClassInfo {
 public:
  void initializeClass(COSClass* theClass, COSClient const*) final {
    Factory members(theClass);
    declare(members);
  }

  void deallocateInstance(COSInterface*, void* native) final {
    auto* const wrapper = static_cast<Wrappable*>(native);
    if (BindingRegistry::remove(wrapper) && kOwning) delete wrapper;
  }

 protected:
  using Factory = VcosFactory<T>;

  explicit HandleClassInfo(char const* description) : VcosFactoryClassInfo(T::kClassName, description) {}

  virtual void declare(Factory& members) const = 0;
};

}  // namespace vcos::factory
