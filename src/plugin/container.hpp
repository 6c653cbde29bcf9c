// The two interfaces of the framework: containers hand out objects by identifier, factories make them.

#pragma once

#include <boost/any.hpp>
#include <boost/optional/optional.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/variant/get.hpp>
#include <boost/variant/variant.hpp>
#include <typeinfo>

#include "platform/foundation/export.hpp"
#include "plugin/errors.hpp"
#include "plugin/identifier.hpp"

namespace plugin {

// What a factory is told about the object that it is to make.
using optional_config = boost::optional<boost::any>;

class VX_EXPORT container {
 public:
  struct not_found {};
  // A pointer that was found may be null.
  using result = boost::variant<boost::shared_ptr<void>, not_found>;

  container() = default;
  container(container const&) = delete;
  container& operator=(container const&) = delete;
  virtual ~container();

  // The object bound to the identifier. Factories acquire what they need from the requester; a top-level
  // caller passes the container itself.
  virtual result acquire_opaque(std::type_info const& type, identifier const& id,
                                optional_config const& argument, container& requester) = 0;
};

// A container from which several threads may acquire at once.
class VX_EXPORT concurrent_container : public container {
 public:
  ~concurrent_container() override;
};

class VX_EXPORT factory_base {
 public:
  factory_base() = default;
  factory_base(factory_base const&) = delete;
  factory_base& operator=(factory_base const&) = delete;
  virtual ~factory_base();

  virtual std::type_info const& instance_type() = 0;

  // The pointer must point to the instance type itself, not to a class derived from it. The requester may be
  // used only during the call.
  virtual boost::shared_ptr<void> new_instance(optional_config const& config, container& requester) = 0;
};

// The object as a T. Throws plugin_not_found_error if nothing is bound. A cached binding checks the type only
// when it makes its object, so all of its users must ask for the same one.
template <class T>
boost::shared_ptr<T> acquire(container& from, identifier const& id, optional_config const& argument = {}) {
  container::result const result = from.acquire_opaque(typeid(T), id, argument, from);
  auto const* const object = boost::get<boost::shared_ptr<void>>(&result);
  if (!object) throw plugin_not_found_error(id, "no such binding");
  return boost::static_pointer_cast<T>(*object);
}

}  // namespace plugin
