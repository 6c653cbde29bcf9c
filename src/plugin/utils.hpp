// The two ways in which a binding gets its object. Both pass on the primary configuration if there is one,
// else the acquisition's argument, else the default configuration.

#pragma once

#include "plugin/container.hpp"

namespace plugin::utils {

// Throws plugin_type_mismatch_error unless the factory makes that type.
VX_EXPORT container::result acquire_from_factory(std::type_info const& type, optional_config const& argument,
                                                 container& requester,
                                                 boost::shared_ptr<factory_base> const& factory,
                                                 optional_config const& primary_config,
                                                 optional_config const& default_config);

// The object finds what it needs first in the source, and then in the requester.
VX_EXPORT container::result acquire_from_container(std::type_info const& type,
                                                   optional_config const& argument, container& requester,
                                                   boost::shared_ptr<container> const& source,
                                                   identifier const& target,
                                                   optional_config const& primary_config,
                                                   optional_config const& default_config);

}  // namespace plugin::utils
