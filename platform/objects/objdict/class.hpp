// The description of a class of the older object system. A subclass adds its constructor signatures and its
// properties, and makes and destroys the native objects.

#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/objects/objdict/interface.hpp"
#include "platform/objects/objdict/property.hpp"

using UDArguments = std::span<qxArray const* const>;

class VX_EXPORT UDMethodSignature {
 public:
  void addArgument(std::string_view typeName);
  bool accepts(UDArguments arguments) const;

 private:
  std::vector<UDDataType const*> types_;
};

class VX_EXPORT UDClass {
 public:
  UDClass() = default;
  virtual ~UDClass() = default;

  UDClass(UDClass const&) = delete;
  UDClass& operator=(UDClass const&) = delete;

  std::string const& getName() const { return name_; }

  // The class's own properties, in the order of their adding.
  std::span<std::unique_ptr<UDPropInfo> const> getProperties() const { return properties_; }

  // Looks in the superclasses too. Null if there is none of that name.
  UDPropInfo const* findProperty(std::string_view name) const;

  // Arguments that fit none of the constructor signatures are an error. `creator` is the object on whose
  // behalf the new one is made, if any.
  UDHandle construct(UDArguments arguments = {}, UDInterface* creator = nullptr);

  virtual UDHandle createClassSpecificObject(UDInterface* creator) = 0;
  virtual UDHandle createClassSpecificObject(UDInterface* creator, qxArray const* const* args, int nargs) = 0;
  virtual bool canOtherClassContainThisClass(UDClass*) const { return false; }
  virtual bool canThisClassContainOtherClass(UDClass*) const { return false; }
  virtual void destroyObject(UDInterface* object) = 0;

 protected:
  void setName(std::string_view name) { name_ = name; }
  void setSuperClass(UDClass const* superClass) { superClass_ = superClass; }
  void addConstructor(UDMethodSignature signature) { constructors_.push_back(std::move(signature)); }
  void addProperty(std::unique_ptr<UDPropInfo> property) { properties_.push_back(std::move(property)); }

 private:
  std::string name_;
  UDClass const* superClass_ = nullptr;
  std::vector<UDMethodSignature> constructors_;
  std::vector<std::unique_ptr<UDPropInfo>> properties_;
};
