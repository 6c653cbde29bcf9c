// The controller of a statistics-collection service of its own.

#pragma once

#include <memory>

#include "irdebug/debug/registerable.hpp"
#include "platform/codegen/xform/listeners.hpp"

namespace irdebug::debug {

class CollectStatistics final : public Registerable {
 public:
  static constexpr char kClassName[] = "internal.cgir.CollectStatistics";

  ~CollectStatistics() override { setEnabled(false); }

  CG::Service* service() const override { return service_.get(); }

 private:
  std::unique_ptr<CG::Service> const service_ = std::make_unique<CG::CollectStatisticsService>();
};

}  // namespace irdebug::debug
