#include "irdebug/debug/registerable.hpp"

#include "platform/codegen/ir/assertion.hpp"

namespace irdebug::debug {

bool Registerable::enabled() const { return CG::DefaultServices::debugServices().isRegistered(service()); }

void Registerable::setEnabled(bool on) {
  if (on == enabled()) return;
  if (on) {
    CG::DefaultServices::debugServices().addService(service());
  } else {
    CG::DefaultServices::debugServices().removeService(service());
  }
}

CG::Service* Registerable::service() const {
  client_assertion_failed("debug/Registerable", 47, "This code should be unreachable!");
  return nullptr;
}

}  // namespace irdebug::debug
