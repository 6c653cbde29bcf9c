#include "platform/objects/objdict/application.hpp"

#include <map>

#include "platform/objects/objdict/errors.hpp"

using objdict::inQuotes;

UDApplication& UDApplication::named(std::string_view name) {
  static auto* const applications = new std::map<std::string, UDApplication>;
  return (*applications)[std::string(name)];
}

UDClass* UDApplication::registerClass(std::unique_ptr<UDClass> description) {
  if (findClass(description->getName())) {
    objdict::raise("duplicateClass", "The class " + inQuotes(description->getName()) + " exists already.");
  }
  return classes_.emplace_back(std::move(description)).get();
}

UDClass* UDApplication::findClass(std::string_view name) const {
  for (auto const& description : classes_) {
    if (description->getName() == name) return description.get();
  }
  return nullptr;
}

UDHandle UDApplication::construct(std::string_view className, std::vector<qxArray const*> const& arguments) {
  UDClass* const description = findClass(className);
  if (!description) objdict::raise("unknownClass", "There is no class " + inQuotes(className) + ".");
  return description->construct(arguments, &interface_);
}
