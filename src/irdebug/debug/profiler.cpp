#include "irdebug/debug/profiler.hpp"

#include "irdebug/debug/classes.hpp"
#include "platform/codegen/ir/assertion.hpp"
#include "platform/foundation/exceptions.hpp"
#include "platform/foundation/print.hpp"

namespace irdebug::debug {
namespace {

struct CosProfiler final : HandleClassInfo<Profiler, true> {
  CosProfiler() : HandleClassInfo("CGIR profiling utilities.") {}

  void declare(Factory& members) const override {
    members.Constructor();
    members.Method("resetAllTimers", &Profiler::resetAllTimers);
    members.Method("timers", &Profiler::timers);
  }
};

struct CosTimer final : HandleClassInfo<TimerMI, true> {
  CosTimer() : HandleClassInfo("CGIR stopwatch timer.") {}

  void declare(Factory& members) const override {
    members.Superclass(kHeterogeneous);
    members.Constructor<std::string>();
    members.Property("name", &TimerMI::name);
    members.Method("start", &TimerMI::start);
    members.Method("stop", &TimerMI::stop);
    members.Method("reset", &TimerMI::reset);
    members.Method("hits", &TimerMI::hits);
    members.Method("elapsedTime", &TimerMI::elapsedTime);
    members.Method("isRunning", &TimerMI::isRunning);
    members.Method("disp", &TimerMI::dispAll, "", vcos::factory::MethodAttributes::kTakesSelf);
  }
};

}  // namespace

TimerMI::TimerMI(std::string const& name)
    : owned_(std::make_unique<CG::Timer>(name)), timer_(owned_->token()) {}

TimerMI::TimerMI(CG::Timer* timer) {
  if (timer) {
    timer_ = timer->token();
  } else {
    client_assertion_failed("debug/TimerMI", 15, "fTimer != 0");
  }
}

CG::Timer& TimerMI::timer() const {
  if (auto const alive = timer_.lock()) return *alive;
  throw fl::except::HostError("Vexor:cgir:timerDestroyed", "The timer no longer exists.");
}

void TimerMI::disp() const {
  double const seconds = elapsedTime();
  bool const isShort = seconds < 0.1;
  double const time = isShort ? seconds * 1000 : seconds;
  char const* const unit = isShort ? "ms" : "s";
  double const perHit = hits() != 0 ? time / static_cast<double>(hits()) : 0;
  utPrintf("%32s: %10.2g %s / %7d  = %10.2g %s/hit\n", name().c_str(), time, unit, static_cast<int>(hits()),
           perHit, unit);
}

void TimerMI::dispAll(std::vector<TimerMI*> const& timers) {
  for (TimerMI const* const each : timers) each->timer();
  for (TimerMI const* const each : timers) each->disp();
}

std::vector<std::unique_ptr<TimerMI>> Profiler::timers() const {
  std::vector<std::unique_ptr<TimerMI>> all;
  for (CG::Timer* timer = CG::Timer::manager().head(); timer; timer = timer->next()) {
    all.push_back(std::make_unique<TimerMI>(timer));
  }
  return all;
}

void initCosProfiler(vcos::COSPackage* package) { package->addClass(std::make_unique<CosProfiler>()); }

void initCosTimer(vcos::COSPackage* package) { package->addClass(std::make_unique<CosTimer>()); }

}  // namespace irdebug::debug
