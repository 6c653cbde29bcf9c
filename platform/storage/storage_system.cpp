/*
 * Finds the provider for an IRI by its scheme and creates it when first needed. Registration and
 * lookup both lower the case of the scheme, so they meet at one key, and both hold the same mutex.
 */
#include "platform/storage/storage_system.hpp"

#include "platform/foundation/i18n.hpp"
#include "platform/foundation/letter_case.hpp"

namespace foundation::storage::vfs {
namespace {

std::u16string lowerCase(std::u16string text) {
  for (char16_t& unit : text) unit = tlu_tolower(unit);
  return text;
}

}  // namespace

void PluggableStorageSystem::registerPhysicalProvider(std::string const& scheme, Factory factory) const {
  std::lock_guard const lock(mutex_);
  // Registering a scheme again also drops its cached provider; callers that hold the old one keep
  // it.
  registrations_[lowerCase(fl::i18n::to_ustring(scheme))] = {std::move(factory), nullptr};
}

std::shared_ptr<provider::IProvider> PluggableStorageSystem::providerFor(AbsoluteIRI const& iri) const {
  if (iri.getScheme().empty() || iri.hasQueryOrFragment())
    throw InvalidIRIException("The IRI names no file.");

  std::lock_guard const lock(mutex_);
  auto const found = registrations_.find(lowerCase(iri.getScheme()));
  if (found == registrations_.end()) {
    throw UnsupportedIRISchemeException("No provider serves the scheme " +
                                        fl::i18n::to_string(iri.getScheme()) + ".");
  }
  auto& [factory, provider] = found->second;
  // Runs under the lock, so threads cannot create two. The factory must not call this system, as
  // the mutex is not recursive.
  if (!provider) provider = factory();
  return provider;
}

std::shared_ptr<provider::IProvider> StorageSystemReference::providerFor(AbsoluteIRI const& iri) const {
  auto const system = system_.lock();
  if (!system) throw std::runtime_error("The storage system has been shut down.");
  return system->providerFor(iri);
}

}  // namespace foundation::storage::vfs
