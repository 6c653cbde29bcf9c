// Enumerations: callers see the name of a member, native code its value. Case matters in names.
//
//   auto* mode = TypedEnumStringType::createInstance(COSDataTypePtr("uint32 scalar"), "Overflow", nullptr);
//   mode->addMember(0, "wrap");

#pragma once

#include <vector>

#include "platform/objects/types.hpp"

namespace vcos {

class VX_EXPORT TypedEnumStringType final : public COSDataType {
 public:
  // Registers the enumeration over an integer type, or answers the one that has the name already. The
  // description is not kept.
  static TypedEnumStringType* createInstance(COSDataTypePtr base, COSNameID name, char const* description);

  // The value must fit the base type.
  void addMember(std::int64_t value, std::string_view name);
  bool isMember(std::string_view name) const;
  // A name or value of no member is the error "Vexor:class:notAMember", here and in the conversions.
  std::int64_t memberValue(std::string_view name) const;

  COSValue getDefaultValue() const override;
  COSValue fromArray(qxArray const* array) const override;
  matrix::unique_array toArray(COSValue value) const override;

 private:
  struct Member {
    std::int64_t value;
    std::string name;
  };

  TypedEnumStringType(COSNameID name, COSDataTypePtr base) : COSDataType(name), base_(base) {}
  [[noreturn]] void refuseMember(std::string_view text) const;

  COSDataTypePtr base_;
  std::vector<Member> members_;
};

}  // namespace vcos
