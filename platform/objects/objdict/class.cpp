#include "platform/objects/objdict/class.hpp"

#include <algorithm>

#include "platform/objects/objdict/errors.hpp"

void UDMethodSignature::addArgument(std::string_view typeName) {
  types_.push_back(UDTypeRepository::getType(typeName, true));
}

bool UDMethodSignature::accepts(UDArguments arguments) const {
  return std::ranges::equal(types_, arguments, &UDDataType::accepts);
}

UDPropInfo const* UDClass::findProperty(std::string_view name) const {
  for (auto const& property : properties_) {
    if (property->getName() == name) return property.get();
  }
  return superClass_ ? superClass_->findProperty(name) : nullptr;
}

UDHandle UDClass::construct(UDArguments arguments, UDInterface* creator) {
  auto const fits = [&](UDMethodSignature const& signature) { return signature.accepts(arguments); };
  if (std::ranges::none_of(constructors_, fits)) {
    objdict::raise("noConstructor",
                   "No constructor of " + objdict::inQuotes(name_) + " takes these arguments.");
  }
  if (arguments.empty()) return createClassSpecificObject(creator);
  return createClassSpecificObject(creator, arguments.data(), static_cast<int>(arguments.size()));
}
