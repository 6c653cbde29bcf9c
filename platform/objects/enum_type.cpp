#include "platform/objects/enum_type.hpp"

#include <algorithm>

#include "platform/objects/errors.hpp"

namespace vcos {

TypedEnumStringType* TypedEnumStringType::createInstance(COSDataTypePtr base, COSNameID name, char const*) {
  if (!base || base->holdsArray()) raise("wrongType", "An enumeration needs an integer type as its base.");
  auto* const type = COSDataTypePtrHelper::getObject<TypedEnumStringType>(
      COSTypeRepository::addType(std::unique_ptr<COSDataType>(new TypedEnumStringType(name, base))));
  if (!type) raise("wrongType", "The type \"" + name.str() + "\" is no enumeration.");
  return type;
}

void TypedEnumStringType::addMember(std::int64_t value, std::string_view name) {
  base_->fromArray(matrix::scalar(value).get());  // refuses a value that is out of range
  members_.push_back({value, std::string(name)});
}

bool TypedEnumStringType::isMember(std::string_view name) const {
  return std::ranges::find(members_, name, &Member::name) != members_.end();
}

std::int64_t TypedEnumStringType::memberValue(std::string_view name) const {
  auto const member = std::ranges::find(members_, name, &Member::name);
  if (member == members_.end()) refuseMember(name);
  return member->value;
}

COSValue TypedEnumStringType::getDefaultValue() const {
  return members_.empty() ? COSValue() : COSValue::of(members_.front().value);
}

COSValue TypedEnumStringType::fromArray(qxArray const* array) const {
  if (!qxIsCharVector(array)) refuse(array);
  return COSValue::of(memberValue(matrix::get_string(array)));
}

matrix::unique_array TypedEnumStringType::toArray(COSValue value) const {
  auto const member = std::ranges::find(members_, value.as<std::int64_t>(), &Member::value);
  if (member == members_.end()) refuseMember(std::to_string(value.as<std::int64_t>()));
  return matrix::text(member->name);
}

void TypedEnumStringType::refuseMember(std::string_view text) const {
  raise("notAMember", "\"" + std::string(text) + "\" is no member of " + getName() + ".");
}

}  // namespace vcos
