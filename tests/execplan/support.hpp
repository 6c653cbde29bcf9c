// What the tests of the execution plan share.

#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "execplan/app/single_time_domain_application.hpp"
#include "execplan/clock/model_wide_event_source.hpp"
#include "execplan/features.hpp"
#include "execplan/sampletime/legacy/table.hpp"
#include "platform/foundation/i18n.hpp"
#include "tests/support/errors.hpp"

namespace tsexec::execspec::testing {

using namespace app;
using namespace sampletime;
using namespace sampletime::legacy;
using clock::EventType;
using rate::kInfinity;
using enum TaskingMode;
using enum TimeAdvanceMode;
using enum UnionSampleTime::ReportErrLevel;

inline constexpr int kNone = task::kUnassignedPriority;
// The prefix of the diagnostic identifiers; tests append the last part.
inline std::string const kCatalog = "TesselExecution:st:";

// An application, with short ways to fill it.
struct Model {
  explicit Model(TaskingMode tasking = RMSMultiTasking, TimeAdvanceMode advance = FixedStep)
      : app(CreateSingleTimeDomainApplication(advance, tasking)) {}

  // Gives mutable access even from a const Model, which is why the tests can fill one declared
  // const.
  SingleTimeDomainApplication* operator->() const { return app.get(); }
  Clock* clock() const { return app->getDefaultClock(); }
  Handle rate(double period, double offset = 0, int priority = kNone) const {
    return app->legacyRegisterRate(period, offset, nullptr, priority);
  }
  Task* task(std::u16string const& name, int priority = kNone) const {
    return app->createTask(nullptr, priority, nullptr, name);
  }
  EventSource const* source(std::u16string const& name) const {
    // The application takes ownership; the caller just borrows the pointer, which must not outlive
    // the Model.
    return app->adoptEventSource(
        std::make_unique<clock::UnspecifiedEventSource>(name, EventType::Unspecified));
  }
  Handle async(EventSource const* from, int priority) const {
    // What makes the rate asynchronous is the clock of its event source, not the period, so the
    // fixed 1 and 0 do not show in its text. Its task is on that clock and hence not in plan().
    return app->registerDiscreteSampleTime(app->createTask(app->registerClock(from), priority), 1, 0);
  }
  Handle async(std::u16string const& name, int priority = 5) const { return async(source(name), priority); }
  // The handle can be empty, for example when the rates are all constant.
  Handle unite(Handles const& rates, ReportErrLevel level = ReportNone,
               EventSource const* from = nullptr) const {
    return app->registerUnionSampleTime(rates, u"Owner", from, level);
  }

  // The default clock's tasks in task order, as "name@priority rate rate; ...".
  std::string plan() const {
    std::string text;
    for (Task const* const each : app->getTasks(clock())) {
      text += text.empty() ? "" : "; ";
      // The priority appears only if one is set, and a task without rates ends after its name:
      // "_task0@40; _task1@41 2".
      text += fl::i18n::to_string(each->name()) +
              (each->hasPriority() ? '@' + std::to_string(each->priority()) : "");
      for (Handle const& bound : each->rates()) text += ' ' + bound->toString(false);
    }
    return text;
  }

  std::unique_ptr<SingleTimeDomainApplication> app;
};

inline SampleTimeTable tableOf(Handles const& rates) {
  SampleTimeTable table;
  for (Handle const& each : rates) table.addTsToTable(each);
  return table;
}

// Lets a test print an empty handle instead of following a null pointer.
inline std::string text(Handle const& rate) { return rate ? rate->toString(false) : "empty"; }

// Switches a feature on for one scope. The end sets it to 0 rather than to its earlier value, so
// the feature must be off beforehand, and nesting two on one flag would end both early.
struct FeatureOn {
  explicit FeatureOn(TsFeature* flag) : feature(flag) { feature->setValue(1); }
  ~FeatureOn() { feature->setValue(0); }
  TsFeature* feature;
};

}  // namespace tsexec::execspec::testing
