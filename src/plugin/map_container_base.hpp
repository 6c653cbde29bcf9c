// What the single-threaded and the thread-safe map container share: the interface of their binding tables,
// and the container in front of such a table.

#pragma once

#include <boost/function.hpp>
#include <boost/tuple/tuple.hpp>
#include <memory>
#include <set>
#include <type_traits>

#include "plugin/container.hpp"

namespace plugin {
namespace detail {

// A thread-safe table leads only to thread-safe containers.
template <bool ThreadSafe>
using container_type = std::conditional_t<ThreadSafe, concurrent_container, container>;

// Makes the object of a binding from the type, the argument and the requester.
using acquire_function =
    boost::function<container::result(std::type_info const&, optional_config const&, container&)>;

template <bool ThreadSafe>
class VX_EXPORT map_container_impl {
 public:
  // An entry of another container.
  using container_source = boost::tuple<boost::shared_ptr<container_type<ThreadSafe>>, identifier>;
  using source_type = boost::variant<boost::shared_ptr<factory_base>, container_source>;

  map_container_impl() = default;
  map_container_impl(map_container_impl const&) = delete;
  map_container_impl& operator=(map_container_impl const&) = delete;
  virtual ~map_container_impl() = default;

  // Drops the binding, if there is one, with its cached object.
  virtual void remove(identifier const& id) = 0;

  // The identifiers that this table binds, without its parent's.
  virtual std::set<identifier> bindings_set() const = 0;

  // Binds the identifier to a factory or to a container_source, in place of any earlier binding. With
  // `cache`, the first result that is not an exception is returned from then on, whatever type is asked for.
  // Acquiring from a null source throws boost::bad_function_call.
  virtual void add(identifier const& id, source_type const& source,
                   optional_config const& primary_config = {}, optional_config const& default_config = {},
                   bool cache = false);

  virtual container::result acquire_opaque(std::type_info const& type, identifier const& id,
                                           optional_config const& argument, container& requester) = 0;

 private:
  virtual void store(identifier const& id, acquire_function const& function, bool cache) = 0;
};

extern template class map_container_impl<false>;
extern template class map_container_impl<true>;

}  // namespace detail

template <class Map>
std::set<typename Map::key_type> key_set(Map const& map) {
  std::set<typename Map::key_type> keys;
  for (auto const& entry : map) keys.insert(entry.first);
  return keys;
}

template <bool ThreadSafe>
class VX_EXPORT map_container_base : public detail::container_type<ThreadSafe> {
 public:
  using table_type = detail::map_container_impl<ThreadSafe>;

  container::result acquire_opaque(std::type_info const& type, identifier const& id,
                                   optional_config const& argument, container& requester) override {
    return table_->acquire_opaque(type, id, argument, requester);
  }

  // Where bindings are added and removed. The table lives for as long as anybody holds it.
  boost::shared_ptr<table_type> const& table() const { return table_; }

 protected:
  explicit map_container_base(std::unique_ptr<table_type> table) : table_(std::move(table)) {}

 private:
  boost::shared_ptr<table_type> const table_;
};

}  // namespace plugin
