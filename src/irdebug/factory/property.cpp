#include "irdebug/factory/property.hpp"

namespace vcos::factory {

PropertyImpl::PropertyImpl(char const* name, PropertyAttributes attributes, std::unique_ptr<Getter> getter,
                           std::unique_ptr<Setter> setter)
    : PropertyImplBase(name, attributes),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      type_(getter_->getDataTypeName()) {}

MemberAccess PropertyImpl::getMemberSetAccess() const {
  return setter_ ? PropertyImplBase::getMemberSetAccess() : MemberAccess::kNone;
}

}  // namespace vcos::factory
