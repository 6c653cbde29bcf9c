// The description of a property whose accessors are member functions of a wrapper.

#pragma once

#include "irdebug/factory/attributes.hpp"
#include "irdebug/factory/conversion.hpp"
#include "platform/objects/member_info.hpp"

namespace vcos::factory {

// Sees each value that was read, before the value is freed.
using ReleaseCallback = void (*)(COSInterface* object, COSValue value);

class Getter {
 public:
  virtual ~Getter() = default;
  virtual COSValue get(COSInterface* object) const = 0;
  virtual std::string getDataTypeName() const = 0;
  virtual void releaseValue(COSInterface* object, COSValue value) const = 0;
  // The objects that the property contains. A wrapper's property only ever refers to objects.
  virtual Enumeration<COSInterfacePtr> getCosi(COSInterface* object) const = 0;
  virtual bool canContainInterfaces() const { return false; }
};

class Setter {
 public:
  virtual ~Setter() = default;
  virtual void set(COSInterface* object, COSValue value) const = 0;
  virtual std::string getDataTypeName() const = 0;
};

// Function is the type of a member function without parameters, const or not.
template <Wrapper Owner, class Function>
class ClassGetter final : public Getter {
 public:
  ClassGetter(Function Owner::*member, ReleaseCallback onRelease) : member_(member), onRelease_(onRelease) {}

  COSValue get(COSInterface* object) const override { return Result::toValue(read(object)); }
  std::string getDataTypeName() const override { return Result::typeText(); }

  void releaseValue(COSInterface* object, COSValue value) const override {
    if (onRelease_) onRelease_(object, value);
    if (Result::kIsArray) qxDestroyArray(value.array());
  }

  Enumeration<COSInterfacePtr> getCosi(COSInterface* object) const override {
    read(object);
    return {};
  }

 private:
  using Result = ConversionOf<std::invoke_result_t<Function Owner::*, Owner&>>;

  decltype(auto) read(COSInterface* object) const { return (wrapperOf<Owner>(object).*member_)(); }

  Function Owner::*member_;
  ReleaseCallback onRelease_;
};

template <Wrapper Owner, class Argument>
class ClassSetter final : public Setter {
 public:
  explicit ClassSetter(void (Owner::*member)(Argument)) : member_(member) {}

  void set(COSInterface* object, COSValue value) const override {
    (wrapperOf<Owner>(object).*member_)(ConversionOf<Argument>::fromValue(value));
  }
  std::string getDataTypeName() const override { return ConversionOf<Argument>::typeText(); }

 private:
  void (Owner::*member_)(Argument);
};

// The answers that follow from a name and an attribute word.
class PropertyImplBase : public COSPropInfo {
 public:
  char const* getName() const override { return name_.c_str(); }
  char const* getDescription() const override { return ""; }
  char const* getDetailedDescription() const override { return getDescription(); }
  MemberAccess getMemberGetAccess() const override { return attributes_.access(Bit::kNoGetAccess); }
  MemberAccess getMemberSetAccess() const override { return attributes_.access(Bit::kNoSetAccess); }
  bool isSealed() const override { return attributes_.has(Bit::kSealed); }
  bool isInitAllowed() const override { return attributes_.has(Bit::kInitAllowed); }
  bool isDefaultAllowed() const override { return attributes_.has(Bit::kDefaultAllowed); }
  bool isResetAllowed() const override { return attributes_.has(Bit::kResetAllowed); }
  bool isAbstract() const override { return attributes_.has(Bit::kAbstract); }
  bool isTransient() const override { return attributes_.has(Bit::kTransient); }
  bool isCopyAllowed() const override { return attributes_.has(Bit::kCopyAllowed); }
  bool isListenerGetAllowed() const override { return attributes_.has(Bit::kListenerGetAllowed); }
  bool isListenerSetAllowed() const override { return attributes_.has(Bit::kListenerSetAllowed); }
  bool isInspectAllowed() const override { return attributes_.has(Bit::kInspectAllowed); }
  bool isAbortSet() const override { return attributes_.has(Bit::kAbortSet); }
  bool isVisible() const override { return !attributes_.has(Bit::kHidden); }
  bool isStatic() const override { return attributes_.has(Bit::kStatic); }
  bool isDependent() const override { return attributes_.has(Bit::kDependent); }
  bool isGrandfathered() const override { return attributes_.has(Bit::kGrandfathered); }
  bool canContainInterfaces() const override { return attributes_.has(Bit::kCanContainInterfaces); }

 protected:
  PropertyImplBase(char const* name, PropertyAttributes attributes) : name_(name), attributes_(attributes) {}

 private:
  using Bit = PropertyAttributes::Bit;

  std::string name_;
  PropertyAttributes attributes_;
};

// There is always a getter. Without a setter nobody has set access, so the system never calls setValue.
class PropertyImpl final : public PropertyImplBase {
 public:
  PropertyImpl(char const* name, PropertyAttributes attributes, std::unique_ptr<Getter> getter,
               std::unique_ptr<Setter> setter);

  COSDataTypePtr getDataType() const override { return type_; }
  MemberAccess getMemberSetAccess() const override;
  COSValue getValue(COSInterface* object) const override { return getter_->get(object); }
  void setValue(COSInterface* object, COSValue value) const override { setter_->set(object, value); }
  void releaseValue(COSInterface* object, COSValue value) const override {
    getter_->releaseValue(object, value);
  }
  bool canContainInterfaces() const override { return getter_->canContainInterfaces(); }

 private:
  std::unique_ptr<Getter> getter_;
  std::unique_ptr<Setter> setter_;
  COSDataTypePtr type_;
};

}  // namespace vcos::factory
