/*
 * Keeps one storage system for the process and registers its providers. The first use builds it
 * with the file provider, and HDFS is added later through EnsureHadoopDepsLoaded, which runs the
 * interpreter's loader before registering. Termination resets the shared pointer, and later users
 * find it null.
 */
#include "storefs/storageutils/storage.hpp"

#include <mutex>

#include "platform/runtime/in_call.hpp"
#include "platform/storage/file_provider.hpp"
#include "storefs/storageutils/java_provider_registration.hpp"
#include "storefs/strutils.hpp"

namespace storefs::storageutils {
namespace detail {
namespace {

std::shared_ptr<vfs::PluggableStorageSystem> SHARED_STORAGE_PTR;
std::once_flag SS_INIT;

void RegisterFileProvider(vfs::PluggableStorageSystem const* system) {
  system->registerPhysicalProvider("file", storage::fileprovider::buildFileProvider);
}

void RegisterHDFSProvider(vfs::PluggableStorageSystem const* system) {
  using namespace javaproviderreg;
  JavaProviderRegistrar const registrar(
      std::make_shared<JavaProviderConstructor>("com.tandrel.storage.hdfs.HDFSProvider", "()V"));
  registrar.registerAs(system, "hdfs");
}

void InitializeBaseStorageSystem() {
  SHARED_STORAGE_PTR = std::make_shared<vfs::PluggableStorageSystem>();
  RegisterFileProvider(SHARED_STORAGE_PTR.get());
}

// Null after termination.
std::shared_ptr<vfs::PluggableStorageSystem> const& sharedStorage() {
  // Concurrent first callers wait until the system is built. The flag stays set after a reset, so
  // the system is not rebuilt.
  std::call_once(SS_INIT, InitializeBaseStorageSystem);
  return SHARED_STORAGE_PTR;
}

}  // namespace
}  // namespace detail

vfs::StorageSystemReference GetStorageSystem() {
  return vfs::StorageSystemReference(detail::sharedStorage());
}

void RegisterHDFSProvider() {
  // Tested outside the try block, so that a missing Java keeps its own exception type; failures
  // inside become CouldNotRegisterProviderException.
  if (!javaproviderreg::JavaVMInstance::vm_ptr_) throw JavaNotAvailableException();
  try {
    auto const& system = detail::sharedStorage();
    if (!system) throw CouldNotRegisterProviderException();
    detail::RegisterHDFSProvider(system.get());
  } catch (std::exception const&) {
    throw CouldNotRegisterProviderException();
  }
}

void DestroyStorageInstance() noexcept { detail::SHARED_STORAGE_PTR.reset(); }

}  // namespace storefs::storageutils

void EnsureHadoopDepsLoaded() {
  static bool loaded = false;
  if (loaded) return;
  inCallFcn(0, nullptr, 0, nullptr, "vexor.io.datastore.internal.hadoopLoader");
  storefs::storageutils::RegisterHDFSProvider();
  // Set last, so that if the loader or the registration throws, the next call tries both again.
  loaded = true;
}

bool IsHDFSPath(foundation::storage::vfs::AbsoluteIRI const& iri) {
  // Case is ignored, so HDFS and hdfs name the same scheme.
  return storefs::strutils::IsEqualCI(iri.getScheme(), u"hdfs");
}
