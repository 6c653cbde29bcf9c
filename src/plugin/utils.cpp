#include "plugin/utils.hpp"

namespace plugin {
namespace detail {

// The requester that an object of another container sees: that container, backed by the one that asked.
class embedded_container final : public container {
 public:
  embedded_container(container& inner, container& outer) : inner_(inner), outer_(outer) {}

  result acquire_opaque(std::type_info const& type, identifier const& id, optional_config const& argument,
                        container& requester) override {
    result own = inner_.acquire_opaque(type, id, argument, requester);
    if (!boost::get<not_found>(&own)) return own;
    return outer_.acquire_opaque(type, id, argument, outer_);
  }

 private:
  container& inner_;
  container& outer_;
};

}  // namespace detail

namespace utils {
namespace {

optional_config const& choose(optional_config const& primary_config, optional_config const& argument,
                              optional_config const& default_config) {
  return primary_config ? primary_config : argument ? argument : default_config;
}

}  // namespace

container::result acquire_from_factory(std::type_info const& type, optional_config const& argument,
                                       container& requester, boost::shared_ptr<factory_base> const& factory,
                                       optional_config const& primary_config,
                                       optional_config const& default_config) {
  std::type_info const& made = factory->instance_type();
  if (made != type) throw plugin_type_mismatch_error(made, type);
  return factory->new_instance(choose(primary_config, argument, default_config), requester);
}

container::result acquire_from_container(std::type_info const& type, optional_config const& argument,
                                         container& requester, boost::shared_ptr<container> const& source,
                                         identifier const& target, optional_config const& primary_config,
                                         optional_config const& default_config) {
  detail::embedded_container embedded(*source, requester);
  return source->acquire_opaque(type, target, choose(primary_config, argument, default_config), embedded);
}

}  // namespace utils
}  // namespace plugin
