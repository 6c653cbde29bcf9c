#include "irdebug/debug/collect_statistics.hpp"

#include "irdebug/debug/classes.hpp"

namespace irdebug::debug {
namespace {

struct CosCollectStatistics final : HandleClassInfo<CollectStatistics, false> {
  CosCollectStatistics() : HandleClassInfo("CGIR CollectStatistics Service controller.") {}

  void declare(Factory& members) const override {
    members.Constructor();
    members.Property("Enabled", &Registerable::enabled, &Registerable::setEnabled);
  }
};

}  // namespace

void initCosCollectStatistics(vcos::COSPackage* package) {
  package->addClass(std::make_unique<CosCollectStatistics>());
}

}  // namespace irdebug::debug
