#include "platform/codegen/xform/service.hpp"

#include <algorithm>
#include <filesystem>

namespace CG {

Service::~Service() = default;

std::string DebugService::outputFolderName() const {
  return std::filesystem::path(DefaultServices::debugServices().debugLog().logDirectory()) / folder_;
}

void ServiceContainer::addService(Service* service) {
  if (service && !isRegistered(service)) services_.push_back(service);
}

void ServiceContainer::removeService(Service* service) { std::erase(services_, service); }

bool ServiceContainer::isRegistered(Service const* service) const {
  return std::ranges::find(services_, service) != services_.end();
}

void ServiceContainer::announceTransform(std::string const& name) const {
  for (Service* const service : services_) service->onTransform(name);
}

DebugServices& DefaultServices::debugServices() {
  static auto* const instance = new DebugServices;
  return *instance;
}

}  // namespace CG
