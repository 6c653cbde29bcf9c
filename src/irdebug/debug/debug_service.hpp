// The base of the controllers of the five process-wide debug services.

#pragma once

#include "platform/codegen/xform/service.hpp"
#include "platform/objects/binding.hpp"

namespace irdebug::debug {

// It keeps no settings: all controllers of one class see those of the same service. Each subclass has
// `serviceSingleton`, which makes that service at first use; it is never deleted.
class DebugServiceMI : public vcos::factory::Wrappable {
 public:
  static constexpr char kClassName[] = "internal.cgir.DebugService";

  explicit DebugServiceMI(CG::DebugService& service) : service_(service) {}

  bool enabledBefore() const { return service_.requestedBefore(); }
  void setEnabledBefore(bool on) { service_.setRequestedBefore(on); }
  bool enabledAfter() const { return service_.requestedAfter(); }
  void setEnabledAfter(bool on) { service_.setRequestedAfter(on); }
  std::string filter() const { return service_.filter(); }
  void setFilter(std::string const& filter) { service_.setFilter(filter); }
  std::string outputFolderName() const { return service_.outputFolderName(); }

 private:
  CG::DebugService& service_;
};

}  // namespace irdebug::debug
