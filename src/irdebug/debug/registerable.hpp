// The base of the controllers that switch their service on by registering it.

#pragma once

#include "platform/codegen/xform/service.hpp"
#include "platform/objects/binding.hpp"

namespace irdebug::debug {

// A subclass that owns its service disables itself in its destructor, so that no deleted service stays
// registered.
class VX_EXPORT Registerable : public vcos::factory::Wrappable {
 public:
  // No class has this name, so any object answers its wrapper under it.
  static constexpr char kClassName[] = "internal.cgir.Registerable";

  // Whether the debug-service container holds the service.
  bool enabled() const;
  void setEnabled(bool on);

  // A subclass that offers the two above overrides this.
  virtual CG::Service* service() const;
};

}  // namespace irdebug::debug
