// A binding put together piece by piece:
//
//   auto binding = partial_binding<false>{app.table(), "png"}.from(codecs);
//   binding.cache = true;
//   binding.add_as("reader");

#pragma once

#include "plugin/map_container_base.hpp"

namespace plugin::detail {

template <bool ThreadSafe>
struct binding {
  using table_type = map_container_impl<ThreadSafe>;

  binding(boost::shared_ptr<table_type> const& owner, typename table_type::source_type const& source)
      : owner(owner), source(source) {}

  void add_as(identifier const& id) const { owner->add(id, source, primary_config, default_config, cache); }

  boost::shared_ptr<table_type> owner;
  typename table_type::source_type source;
  optional_config primary_config;
  optional_config default_config;
  bool cache = false;
};

// The entry `name` of a container that is still to be chosen.
template <bool ThreadSafe>
struct partial_binding {
  using table_type = map_container_impl<ThreadSafe>;

  binding<ThreadSafe> from(boost::shared_ptr<container_type<ThreadSafe>> const& source) const {
    return {owner, typename table_type::container_source(source, name)};
  }

  boost::shared_ptr<table_type> owner;
  identifier name;
};

}  // namespace plugin::detail
