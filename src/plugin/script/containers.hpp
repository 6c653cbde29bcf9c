// Containers built from configuration scripts.
//
// Imported scripts are read at once, and a fault in any of them is an exception that leaves nothing behind.
// Libraries are opened only when an entry is acquired. Any number of threads may build containers at once,
// but each result is a map_container, for one thread at a time.

#pragma once

#include <string>

#include "plugin/container.hpp"
#include "plugin/script/configuration.hpp"
#include "plugin/script/variables.hpp"

namespace plugin::script {

// A null scope stands for the built-in one. Neither argument is kept.
VX_EXPORT boost::shared_ptr<container> new_container(configuration const& config,
                                                     variable_scope_chain const* scope = nullptr);

VX_EXPORT boost::shared_ptr<container> load_container(std::string const& path,
                                                      variable_scope_chain const* scope = nullptr);

}  // namespace plugin::script
