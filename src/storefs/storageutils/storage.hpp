// The process's one storage system. It serves "file" from the start and "hdfs" once that is registered.

#pragma once

#include "platform/foundation/exceptions.hpp"
#include "platform/storage/storage_system.hpp"
#include "storefs/fileutils/iri.hpp"

namespace storefs::storageutils {

namespace detail {

class VX_EXPORT StorageException : public fl::except::HostError {
 public:
  using HostError::HostError;
  StorageException const* clone() const override { return new StorageException(*this); }
  [[noreturn]] void rethrow() const override { throw *this; }
};

}  // namespace detail

struct VX_EXPORT JavaNotAvailableException : detail::StorageException {
  JavaNotAvailableException()
      : StorageException("Vexor:datastoreio:filesystem:javaNotAvailable",
                         "HDFS paths are not available as Java is not enabled. This may be because Vexor was "
                         "started with the nojvm option.") {}
};

struct VX_EXPORT CouldNotRegisterProviderException : detail::StorageException {
  CouldNotRegisterProviderException()
      : StorageException("Vexor:datastoreio:filesystem:hdfsProviderFailure",
                         "Could not register HDFS internal utilities.") {}
};

// Any thread may call it. The reference does not keep the system alive.
VX_EXPORT vfs::StorageSystemReference GetStorageSystem();

// Throws one of the above. The Java object is made only when the provider is first needed.
VX_EXPORT void RegisterHDFSProvider();

// For good: the system is not made again.
VX_EXPORT void DestroyStorageInstance() noexcept;

}  // namespace storefs::storageutils

// Runs the interpreter's loader function and registers the HDFS provider, unless that has succeeded before.
// Only the interpreter's thread may call it.
VX_EXPORT void EnsureHadoopDepsLoaded();

VX_EXPORT bool IsHDFSPath(foundation::storage::vfs::AbsoluteIRI const& iri);
