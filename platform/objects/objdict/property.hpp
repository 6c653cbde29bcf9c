// The description of one property: its name, its data type, who may use it, and how its value is reached.

#pragma once

#include <bitset>
#include <string>

#include "platform/objects/objdict/data_type.hpp"

enum class UDAccess {
  kGet,
  kInit,         // giving it a first value
  kInternalSet,  // setting it from its class's own code
  kExternalSet,  // setting it from the interpreter
};

// A new property permits every access.
class VX_EXPORT UDPropInfo {
 public:
  explicit UDPropInfo(std::string_view typeName) : type_(UDTypeRepository::getType(typeName, true)) {}
  virtual ~UDPropInfo() = default;

  std::string const& getName() const { return name_; }
  void setName(std::string_view name) { name_ = name; }

  UDDataType const& getDataType() const { return *type_; }
  virtual char const* getDescription() const { return ""; }

  bool permits(UDAccess access) const { return !denied_[static_cast<int>(access)]; }
  void setAccess(UDAccess access, bool permitted) { denied_[static_cast<int>(access)] = !permitted; }

  // `object` is the native object of a handle, and values are of the property's data type. These check no
  // access; UDInterface does.
  virtual UDBorrowedValue getValue(void const* object) const = 0;
  virtual void setValue(void* object, UDOwnedValue value) const = 0;

 private:
  std::string name_;
  UDDataType const* type_;
  std::bitset<4> denied_;
};

// A property of the classes whose handles hold a pointer to `Native`.
template <class Native>
class UDPropInfoTemplate : public UDPropInfo {
 public:
  using UDPropInfo::UDPropInfo;

  UDBorrowedValue getValue(void const* object) const final {
    return read(*static_cast<Native const*>(object));
  }

  void setValue(void* object, UDOwnedValue value) const final {
    write(*static_cast<Native*>(object), std::move(value));
  }

 private:
  virtual UDBorrowedValue read(Native const& object) const = 0;
  virtual void write(Native& object, UDOwnedValue value) const = 0;
};
