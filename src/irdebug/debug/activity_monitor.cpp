/*
 * Describes TransActMonMI to the object system, with its constructor, superclass, methods and
 * properties, and holds the one service object that serviceSingleton gives out.
 */
#include "irdebug/debug/activity_monitor.hpp"

#include "irdebug/debug/classes.hpp"

namespace irdebug::debug {
namespace {

struct CosTransActMon final : HandleClassInfo<TransActMonMI, false> {
  CosTransActMon() : HandleClassInfo("CGIR Transform Activity Monitor.") {}

  void declare(Factory& members) const override {
    using Self = TransActMonMI;
    members.Constructor();
    members.Superclass(DebugServiceMI::kClassName);
    members.Method("hello", &Self::hello);
    members.Method("dump", &Self::dump);
    members.Method("reset", &Self::reset);
    members.Property("DumpDestination", &Self::dumpDestination, &Self::setDumpDestination);
    members.Property("RecordNumbering", &Self::recordNumbering, &Self::setRecordNumbering);
    members.Property("TagFcnsWithLogId", &Self::tagFcnsWithLogId, &Self::setTagFcnsWithLogId);
    members.Property("EventEmitThreshold", &Self::eventEmitThreshold, &Self::setEventEmitThreshold);
    members.Property("MemEventInterval", &Self::memEventInterval, &Self::setMemEventInterval);
    // Without a setter, the count can only be read.
    members.Property("EventCount", &Self::eventCount);
  }
};

}  // namespace

CG::TransActMonService& TransActMonMI::serviceSingleton() {
  // Made on the first call, which C++ guards against concurrent ones, and never deleted, so that
  // it still exists while static objects are destroyed at exit.
  static auto* const service = new CG::TransActMonService(false, false);
  return *service;
}

// The package receives ownership of the class description.
void initCosTransActMon(vcos::COSPackage* package) { package->addClass(std::make_unique<CosTransActMon>()); }

}  // namespace irdebug::debug
