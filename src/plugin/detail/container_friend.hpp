// The base of both binding tables: the link to the parent, which is asked for whatever a table does not bind.

#pragma once

#include <boost/variant/apply_visitor.hpp>

#include "plugin/container.hpp"

namespace plugin {

class container_friend {
 public:
  // Borrowed or shared. A null pointer stands for no parent.
  using parent_link = boost::variant<container*, boost::shared_ptr<container>>;

  explicit container_friend(parent_link const& parent) : parent_(parent) {}

 protected:
  container::result acquire_from_parent(std::type_info const& type, identifier const& id,
                                        optional_config const& argument, container& requester) const {
    return boost::apply_visitor(acquire_opaque_visitor{type, id, argument, requester}, parent_);
  }

 private:
  struct acquire_opaque_visitor {
    using result_type = container::result;

    template <class Pointer>
    result_type operator()(Pointer const& parent) const {
      if (!parent) return container::not_found();
      return parent->acquire_opaque(type, id, argument, requester);
    }

    std::type_info const& type;
    identifier const& id;
    optional_config const& argument;
    container& requester;
  };

  parent_link const parent_;
};

}  // namespace plugin
