// Measures what the code generator's timers cost and report, by timing small trial functions.

#include <algorithm>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/thread/thread_only.hpp>
#include <cmath>
#include <limits>

#include "irdebug/debug/classes.hpp"
#include "platform/codegen/ir/timer.hpp"

namespace irdebug::debug {
namespace {

namespace TimerProbe_Local {

template <class Number>
std::int32_t saturate(Number value) {
  return static_cast<std::int32_t>(std::min<Number>(value, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t trivial(std::int32_t value) { return value; }

std::int32_t pause1(std::int32_t value) {
  namespace time = boost::posix_time;
  boost::this_thread::sleep(time::microsec_clock::universal_time() + time::microseconds(1000));
  return value;
}

std::int32_t mysqrt(std::int32_t value) { return static_cast<std::int32_t>(std::sqrt(value)); }

std::int32_t doublecast(std::int32_t value) { return saturate(value + 1.5); }

}  // namespace TimerProbe_Local

class TimerProbe final : public vcos::factory::Wrappable {
 public:
  static constexpr char kClassName[] = "internal.cgir.TimerProbe";

  // Answers the trial's running sum, or -1 if there is no such trial.
  std::int32_t probe(std::int32_t trialId, std::int32_t iterations) {
    trialId_ = trialId;
    iterations_ = iterations;
    innerTime_ = outerTime_ = 0;
    switch (trialId) {
      case 1: return trial<TimerProbe_Local::trivial>();
      case 2: return trial<TimerProbe_Local::pause1>();
      case 3: return trial<TimerProbe_Local::mysqrt>();
      case 4: return trial<TimerProbe_Local::doublecast>();
      default: return -1;
    }
  }

  // These tell of the last probe. The times are seconds per iteration.
  std::int32_t trialId() const { return trialId_; }
  std::int32_t iterations() const { return iterations_; }
  double innerTime() const { return innerTime_; }
  double outerTime() const { return outerTime_; }

 private:
  // The inner timer sees each iteration's work; the outer one also sees what the inner one costs.
  template <std::int32_t (*kFunction)(std::int32_t)>
  std::int32_t trial() {
    CG::Timer inner("inner");
    CG::Timer outer("outer");
    std::int32_t sum = 0;
    outer.start();
    for (std::int32_t i = 0; i < iterations_; ++i) {
      inner.start();
      sum = TimerProbe_Local::saturate(std::int64_t{sum} + kFunction(sum));
      inner.stop();
    }
    outer.stop();
    if (iterations_ > 0) {
      innerTime_ = inner.elapsedTime() / iterations_;
      outerTime_ = outer.elapsedTime() / iterations_;
    }
    return sum;
  }

  std::int32_t trialId_ = 0;
  std::int32_t iterations_ = 0;
  double innerTime_ = 0;
  double outerTime_ = 0;
};

struct CosTimerProbe final : HandleClassInfo<TimerProbe, true> {
  CosTimerProbe() : HandleClassInfo("CGIR Timer Probe used to calibrate timers..") {}

  void declare(Factory& members) const override {
    members.Constructor();
    members.Method("probe", &TimerProbe::probe);
    members.Property("trialId", &TimerProbe::trialId);
    members.Property("iterations", &TimerProbe::iterations);
    members.Property("innerTime", &TimerProbe::innerTime);
    members.Property("outerTime", &TimerProbe::outerTime);
  }
};

}  // namespace

void initCosTimerProbe(vcos::COSPackage* package) { package->addClass(std::make_unique<CosTimerProbe>()); }

}  // namespace irdebug::debug
