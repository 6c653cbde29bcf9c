#include "plugin/map_container_base.hpp"

#include <boost/variant/apply_visitor.hpp>

#include "plugin/utils.hpp"

namespace plugin {
namespace {

// Makes the binding function for either kind of source. That of a null source is empty.
struct add_method {
  using result_type = detail::acquire_function;

  result_type operator()(boost::shared_ptr<factory_base> const& factory) const {
    if (!factory) return {};
    return [factory, *this](std::type_info const& type, optional_config const& argument,
                            container& requester) {
      return utils::acquire_from_factory(type, argument, requester, factory, primary_config, default_config);
    };
  }

  template <class Container>
  result_type operator()(boost::tuple<boost::shared_ptr<Container>, identifier> const& entry) const {
    boost::shared_ptr<container> const source = boost::get<0>(entry);
    identifier const target = boost::get<1>(entry);
    if (!source) return {};
    return [source, target, *this](std::type_info const& type, optional_config const& argument,
                                   container& requester) {
      return utils::acquire_from_container(type, argument, requester, source, target, primary_config,
                                           default_config);
    };
  }

  optional_config primary_config;
  optional_config default_config;
};

}  // namespace

namespace detail {

template <bool ThreadSafe>
void map_container_impl<ThreadSafe>::add(identifier const& id, source_type const& source,
                                         optional_config const& primary_config,
                                         optional_config const& default_config, bool cache) {
  store(id, boost::apply_visitor(add_method{primary_config, default_config}, source), cache);
}

template class map_container_impl<false>;
template class map_container_impl<true>;

}  // namespace detail
}  // namespace plugin
