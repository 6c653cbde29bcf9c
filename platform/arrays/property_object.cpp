#include "platform/arrays/property_object.hpp"

#include <utility>

#include "platform/arrays/representation.hpp"

namespace matrix {

PropertyObject::PropertyObject(std::string className) : className_(std::move(className)) {}

void PropertyObject::addProperty(std::string name, unique_array value) {
  properties_.insert_or_assign(std::move(name), std::move(value));
}

std::string PropertyObject::className() const { return className_; }

bool PropertyObject::isA(std::string_view name) const { return name == className_; }

unique_array PropertyObject::getProperty(std::string_view name) {
  auto const property = properties_.find(name);
  return property == properties_.end() ? nullptr : adopt(qxDuplicateArray(property->second.get()));
}

void PropertyObject::setProperty(std::string_view name, qxArray const* value) {
  auto const property = properties_.find(name);
  if (property == properties_.end()) {
    raise("noProperty", "The class " + className_ + " has no property \"" + std::string(name) + "\".");
  }
  property->second = adopt(qxDuplicateArray(value));
}

}  // namespace matrix
