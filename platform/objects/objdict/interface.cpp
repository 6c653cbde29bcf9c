#include "platform/objects/objdict/interface.hpp"

#include "platform/objects/objdict/class.hpp"
#include "platform/objects/objdict/errors.hpp"

using objdict::inQuotes;

UDInterface::~UDInterface() {
  if (class_) class_->destroyObject(this);
}

matrix::unique_array UDInterface::get(std::string_view property) const {
  UDPropInfo const& info = accessibleProperty(property, UDAccess::kGet);
  return info.getDataType().toArray(info.getValue(object_));
}

void UDInterface::set(std::string_view property, qxArray const* value, UDAccess access) {
  UDPropInfo const& info = accessibleProperty(property, access);
  if (!info.getDataType().accepts(value)) {
    objdict::raise("wrongType", "The value has the wrong type for the property " + inQuotes(property) + ".");
  }
  info.setValue(object_, info.getDataType().convert(value));
}

UDPropInfo const& UDInterface::accessibleProperty(std::string_view name, UDAccess access) const {
  UDPropInfo const* const info = class_ ? class_->findProperty(name) : nullptr;
  if (!info) objdict::raise("unknownProperty", "The object has no property " + inQuotes(name) + ".");
  if (!info->permits(access)) {
    std::string const action = access == UDAccess::kGet ? "Reading" : "Setting";
    objdict::raise("accessDenied", action + " the property " + inQuotes(name) + " is not allowed.");
  }
  return *info;
}
