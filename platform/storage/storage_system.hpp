// The table from IRI schemes to providers. Any thread may use it.

#pragma once

#include <boost/function.hpp>
#include <map>
#include <mutex>

#include "platform/storage/provider.hpp"

namespace foundation::storage::vfs {

struct VX_EXPORT UnsupportedIRISchemeException : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class VX_EXPORT PluggableStorageSystem {
 public:
  using Factory = boost::function<std::shared_ptr<provider::IProvider>()>;

  // The factory runs when the scheme, in any case, is first needed; if it throws, again at the next need.
  void registerPhysicalProvider(std::string const& scheme, Factory factory) const;

  // Throws InvalidIRIException for the empty IRI and for one with a query or a fragment, and
  // UnsupportedIRISchemeException if no provider is registered.
  std::shared_ptr<provider::IProvider> providerFor(AbsoluteIRI const& iri) const;

 private:
  struct Registration {
    Factory factory;
    std::shared_ptr<provider::IProvider> provider;
  };

  mutable std::mutex mutex_;
  mutable std::map<std::u16string, Registration> registrations_;
};

// Reaches a storage system without keeping it alive.
class VX_EXPORT StorageSystemReference {
 public:
  explicit StorageSystemReference(std::weak_ptr<PluggableStorageSystem const> system)
      : system_(std::move(system)) {}

  // Throws std::runtime_error if the system is gone.
  std::shared_ptr<provider::IProvider> providerFor(AbsoluteIRI const& iri) const;

 private:
  std::weak_ptr<PluggableStorageSystem const> system_;
};

}  // namespace foundation::storage::vfs
