// The services that listen to the transforms while they are registered.

#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>

#include "platform/codegen/xform/service.hpp"

namespace CG {

class VX_EXPORT CollectStatisticsService final : public Service {
 public:
  void onTransform(std::string const& name) override;
  // How often each transform has run.
  std::map<std::string, std::uint64_t> const& runCounts() const { return runCounts_; }

 private:
  std::map<std::string, std::uint64_t> runCounts_;
};

// Writes each name on a line of its own. The stream must outlive the service.
class VX_EXPORT NamePrintingService final : public Service {
 public:
  explicit NamePrintingService(std::ostream& output) : output_(output) {}
  void onTransform(std::string const& name) override;

 private:
  std::ostream& output_;
};

}  // namespace CG
