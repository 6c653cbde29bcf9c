// A container with a table of bindings, for one thread at a time.
//
// Identifiers are compared by value. Each container allows 64 nested acquisitions. A factory may add and
// remove bindings while it runs, its own included.

#pragma once

#include "plugin/map_container_base.hpp"

namespace plugin {

class VX_EXPORT map_container : public map_container_base<false> {
 public:
  map_container();

  // An empty child, which asks its parent for whatever it does not bind. A parent given by reference must
  // outlive it.
  explicit map_container(boost::shared_ptr<container> const& parent);
  explicit map_container(container& parent);
  explicit map_container(map_container& parent);

  ~map_container() override;
};

}  // namespace plugin
