#include "irdebug/debug/debug_service.hpp"

#include "irdebug/debug/classes.hpp"

namespace irdebug::debug {
namespace {

struct CosDebugService final : HandleClassInfo<DebugServiceMI, false> {
  CosDebugService() : HandleClassInfo("CGIR DebugService base class.") {}

  void declare(Factory& members) const override {
    using Self = DebugServiceMI;
    members.Property("EnabledBefore", &Self::enabledBefore, &Self::setEnabledBefore);
    members.Property("EnabledAfter", &Self::enabledAfter, &Self::setEnabledAfter);
    members.Property("FilterRegEx", &Self::filter, &Self::setFilter);
  }
};

}  // namespace

void initCosDebugService(vcos::COSPackage* package) {
  package->addClass(std::make_unique<CosDebugService>());
}

}  // namespace irdebug::debug
