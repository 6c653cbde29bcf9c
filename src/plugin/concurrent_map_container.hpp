// A container with a table of bindings, for any number of threads.
//
// Identifiers are compared by identity. Each thread may nest 64 acquisitions, counted over all containers of
// this class. A cached object is made by one thread while the others wait; a cycle that spans threads is not
// detected, and deadlocks.
//
// `add` and `remove` wait for the acquisitions of that identifier that are in progress, so a factory must not
// change its own binding. `bindings_set` takes no lock, and must not run while another thread uses the table:
// even a lookup may move entries between buckets.

#pragma once

#include "plugin/map_container_base.hpp"

namespace plugin {

class VX_EXPORT concurrent_map_container : public map_container_base<true> {
 public:
  concurrent_map_container();

  // An empty child, which asks its parent for whatever it does not bind. A parent given by reference must
  // outlive it.
  explicit concurrent_map_container(boost::shared_ptr<concurrent_container> const& parent);
  explicit concurrent_map_container(concurrent_container& parent);
  explicit concurrent_map_container(concurrent_map_container& parent);

  ~concurrent_map_container() override;
};

}  // namespace plugin
