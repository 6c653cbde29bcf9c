#pragma once

#include "platform/storage/provider.hpp"

namespace storage::fileprovider {

// The provider of local files. It follows links, takes only regular files for files, and throws
// InvalidIRIException for a host other than "localhost" or none.
VX_EXPORT std::shared_ptr<foundation::storage::provider::IProvider> buildFileProvider();

}  // namespace storage::fileprovider
