// The registry of graphics services: one object for each kind, found by the kind's name. GUI thread only.

#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/foundation/export.hpp"

namespace GLServices {

class VX_EXPORT GLServiceBase {
 public:
  virtual ~GLServiceBase();

  static std::map<std::string, std::unique_ptr<GLServiceBase>> g_serviceMap;
};

// The base of a kind of service, which gives its key as `Service::kName`.
template <class Service>
class VX_EXPORT GLService : public GLServiceBase {
 public:
  // Takes the service over, and deletes the one that it replaces. Null makes no new entry.
  static void install(Service* service) {
    std::unique_ptr<GLServiceBase> owned(service);
    if (owned || g_serviceMap.contains(Service::kName)) g_serviceMap[Service::kName] = std::move(owned);
  }

  // Null if none is installed. The pointer is good until the next install.
  static Service* get() {
    auto const entry = g_serviceMap.find(Service::kName);
    return entry == g_serviceMap.end() ? nullptr : static_cast<Service*>(entry->second.get());
  }
};

}  // namespace GLServices
