#include "plugin/container.hpp"

namespace plugin {

container::~container() = default;
concurrent_container::~concurrent_container() = default;
factory_base::~factory_base() = default;

}  // namespace plugin
