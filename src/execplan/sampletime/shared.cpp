/*
 * Creates the constant rate and the factory on first use, as function-local statics that are
 * initialized once even if several threads call.
 */
#include "execplan/sampletime/shared.hpp"

#include "execplan/features.hpp"

namespace tsexec::execspec::sampletime {

Handle ConstantSampleTime::getInstance() {
  static Handle const constant_ = Handle::make<ConstantSampleTime>();
  return constant_;
}

rate::Encoding ConstantSampleTime::encoding() const {
  // The feature is read on each call, so the offset follows its current state.
  return {rate::kInfinity,
          TSFEAT_DecoupleConstantSampleTimeAndTunableParameters->isOn() ? rate::kInfinity : 0};
}

SampleTimeFactory* SampleTimeFactory::getInstance() {
  static auto* const instance = new SampleTimeFactory;
  return instance;
}

}  // namespace tsexec::execspec::sampletime
