// The bases of the code generator's debug services, and the container that they are registered in.
//
// There is no IR behind them: they keep their settings, and gather what a producer reports to them. One
// thread at a time may use all this.

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/codegen/xform/debug_log.hpp"

namespace CG {

class VX_EXPORT Service {
 public:
  Service() = default;
  virtual ~Service();
  Service(Service const&) = delete;
  Service& operator=(Service const&) = delete;

  // Hears the name of each transform that runs while the service is registered.
  virtual void onTransform(std::string const& /*name*/) {}
};

// A service that is requested before or after the transforms whose names match a filter.
class VX_EXPORT DebugService : public Service {
 public:
  bool requestedBefore() const { return before_; }
  void setRequestedBefore(bool on) { before_ = on; }
  bool requestedAfter() const { return after_; }
  void setRequestedAfter(bool on) { after_ = on; }
  // A regular expression, kept as it is given.
  std::string const& filter() const { return filter_; }
  void setFilter(std::string filter) { filter_ = std::move(filter); }

  // The service's own folder in the debug log's directory.
  std::string outputFolderName() const;

 protected:
  DebugService(char const* folder, bool before, bool after)
      : folder_(folder), before_(before), after_(after) {}

 private:
  char const* folder_;
  bool before_;
  bool after_;
  std::string filter_;
};

// It owns none of its services: remove one before destroying it.
class VX_EXPORT ServiceContainer {
 public:
  // Adding null or a service that is held, and removing one that is not, do nothing.
  void addService(Service* service);
  void removeService(Service* service);
  bool isRegistered(Service const* service) const;
  // In the order of adding.
  std::vector<Service*> const& services() const { return services_; }

  // Tells every registered service.
  void announceTransform(std::string const& name) const;

 private:
  std::vector<Service*> services_;
};

class DebugServices : public ServiceContainer {
 public:
  DebugLog& debugLog() { return log_; }

 private:
  DebugLog log_;
};

struct VX_EXPORT DefaultServices {
  // It lives until the process has ended.
  static DebugServices& debugServices();
};

}  // namespace CG
