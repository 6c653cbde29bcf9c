// The switch of the code generator's profiling instrumentation, which is a feature flag.

#include "irdebug/debug/classes.hpp"
#include "platform/codegen/xform/features.hpp"

namespace irdebug::debug {
namespace {

class ProfilingInstrumentation final : public vcos::factory::Wrappable {
 public:
  static constexpr char kClassName[] = "internal.cgir.ProfilingInstrumentation";

  bool enabled() const { return TSFEAT_CGIRProfilingInstrumentation->isOn(); }
  void setEnabled(bool on) { TSFEAT_CGIRProfilingInstrumentation->setValue(on); }
};

struct CosProfilingInstrumentation final : HandleClassInfo<ProfilingInstrumentation, true> {
  CosProfilingInstrumentation() : HandleClassInfo("CGIR profiling instrumentation controller.") {}

  void declare(Factory& members) const override {
    members.Constructor();
    members.Property("Enabled", &ProfilingInstrumentation::enabled, &ProfilingInstrumentation::setEnabled);
  }
};

}  // namespace

void initCosProfilingInstrumentation(vcos::COSPackage* package) {
  package->addClass(std::make_unique<CosProfilingInstrumentation>());
}

}  // namespace irdebug::debug
