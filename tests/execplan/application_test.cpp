/*
 * Tests the application object that collects sample times and sorts them into tasks on clocks.
 * Model wraps one application for a test and adds shorthand for registering rates and for printing
 * the resulting plan as "task@priority rates". A test registers rates, may finalize the clocks,
 * which adds base rates and priorities, and then compares the plan. Handles to rates are shared,
 * so many checks compare pointers to see whether a second registration gave back the first object.
 * Tables of sample times and the compatibility checks work on the same handles.
 */
#include "execplan/sampletime/legacy/periodic.hpp"
#include "tests/execplan/support.hpp"
#include "tests/support/console.hpp"

namespace tsexec::execspec::testing {

TEST(Application, StartsWithADefaultClock) {
  Model const m(RMSSingleTasking, VariableStep);
  EXPECT_EQ(m->getAsString(), u"ClockDomain {\n_task0 : { \n }\n }\n");
  EXPECT_TRUE(m.clock()->needsToProvideTimeDuringExecution());
  EXPECT_TRUE(m->hasTask(m.clock(), m->getBaseTask(m.clock())));
  // An empty name stands for the default clock, which is returned as it is. The solver and tasking
  // mode passed here do not alter it.
  EXPECT_EQ(m->createClock(u"", FixedStep, CustomTasking), m.clock());
  EXPECT_ERROR_ID(Model(RMSMultiTasking, VariableStep),
                  kCatalog + "VariableStepSolverNotSupportedInMultiTasking");

  Clock* const other = m->createClock(u"ü", FixedStep, CustomTasking);
  Task* const task = m->createTask(other, 3, nullptr, u"任务");
  // A task with this name exists on the clock already, so it is returned with its first priority,
  // 3, and the 9 is ignored.
  EXPECT_EQ(m->createTask(other, 9, nullptr, u"任务")->priority(), 3);
  other->resolution(0.25);
  // A discrete rate is given in ticks of its clock. With a resolution of 0.25, period 3 and offset
  // 1 become [0.75, 0.25].
  EXPECT_EQ(m->getClock(m->registerDiscreteSampleTime(task, 3, 1)), m->getClock(u"ü"));
  EXPECT_TRUE(m->getAsString().ends_with(u"{\nü任务 : { \nSampleTime [0.75, 0.25]\n }\n }\n"));
  EXPECT_EQ(m->getNumTasks(), 2u);
  EXPECT_EQ(m->getClocks().size(), 2u);
  // The third argument links the task to another clock. A need for time in the task is then passed
  // on to that clock.
  m->createTask(m.clock(), 1, other, u"")->setNeedsTimeDuringExecution();
  EXPECT_TRUE(other->needsToProvideTimeDuringExecution());

  EXPECT_THROW(m->createTask(m->createClock(u"odd", FixedStep, TaskingMode{7}), 1), std::invalid_argument);
  EXPECT_THROW(m->registerTriggeredSampleTime({}), std::invalid_argument);
}

TEST(Application, PlacesAndFinalizesRatesByTaskingMode) {
  // Single tasking keeps the rates in one task. Multitasking gives the slower rates tasks of their
  // own, with priorities counting up from 10 as the rates get slower. Custom tasking leaves
  // nothing in the plan here.
  for (auto const& [mode, plan] :
       {std::pair{RMSSingleTasking, "_task0@10 [0, 0] [0, 1] 0.25 0.5 0.75"},
        {RMSMultiTasking, "_task2@10 [0, 0] [0, 1] 0.25; _task1@11 0.5; _task0@12 0.75"},
        {CustomTasking, ""}}) {
    Model const m(mode);
    for (double const period : {0.75, 0.5, 0.75, 0.0}) m.rate(period);
    // A period of 0 with a nonzero offset is stored as [0, 1], whatever the size of the offset.
    m.rate(0, 0.5);
    m->setLegacyBaseRatePriority(10);
    m->finalizeClockDomain(m.clock(), 0, 10);
    // Finalizing again must change nothing: no second base rate and no new priorities.
    m->finalizeClockDomain(m.clock(), 0, NAN);
    EXPECT_EQ(m.plan(), plan);
    EXPECT_EQ(m.clock()->tickCountDataTypeId(), 7);
    if (mode == CustomTasking) continue;
    // Neither 0.5 nor 0.75 divides the other, so their common divisor 0.25 is added as the base
    // rate.
    EXPECT_EQ(m.clock()->resolution(), 0.25);
    EXPECT_EQ(m->getTask(m.rate(0)), m->getBaseTask(m.clock()));
    EXPECT_EQ(m->getTask(m.rate(0.25)), m->getBaseTask(m.clock()));
  }

  Model const onlyContinuous;
  onlyContinuous->finalizeClockDomain(nullptr, 0, 0);
  EXPECT_EQ(onlyContinuous->getTask(onlyContinuous.rate(0)), nullptr);
}

TEST(Application, GivesACustomTaskOnlyAPeriodicCommonRate) {
  // With a fixed step the task also gets 0.1, the common divisor of 0.2 and 0.3. With a variable
  // step it keeps just the rates that were registered.
  for (auto const& [advance, plan] :
       {std::pair{FixedStep, "T@40 0.1 0.2 0.3"}, {VariableStep, "T@40 0.2 0.3"}}) {
    Model const m(CustomTasking, advance);
    for (double const period : {0.3, 0.2}) m->registerRate(period, 0, m.task(u"T"));
    m->finalizeClockDomain(m.clock(), 0, NAN);
    EXPECT_EQ(m.plan(), plan);
  }
}

TEST(Application, InternsRates) {
  Model const m;
  Handle const rate = m.rate(0.3);
  EXPECT_EQ(m->getTaskingMode(m.clock()), RMSSingleTasking);
  // In floating point 0.1 * 3 is slightly more than 0.3. Rates are matched with a tolerance, so
  // both give the same object.
  EXPECT_EQ(m.rate(0.1 * 3, 0, 5).get(), rate.get());
  // The priority was set to 5 by the call before. A later one does not replace it, as the plan
  // shows.
  EXPECT_EQ(m.rate(0.3, 0, 7).get(), rate.get());
  EXPECT_EQ(m.plan(), "_task0@5 0.3");

  // Without a task this is a bare specification of the rate, which can then be placed in a task.
  Handle const spec = m->registerRate(0.3, 0, nullptr);
  Handle const elsewhere = m->registerSampleTime(spec, m.task(u"B", 1));
  // Placing the rate in a second task is what turns the clock from single to multitasking.
  EXPECT_EQ(m->getTaskingMode(m.clock()), RMSMultiTasking);
  EXPECT_EQ(m->legacyRegisterRateSpec(0.3, 0).get(), spec.get());
  // The specification equals the rate in either task, but the two placed rates differ from each
  // other. Equality is therefore not transitive, and code must not deduce one comparison from two
  // others.
  EXPECT_TRUE(spec == rate && spec == elsewhere && elsewhere != rate && elsewhere < rate);
  EXPECT_EQ(m.rate(0.3).get(), elsewhere.get());
  // Rates of different applications have no order between them.
  EXPECT_EQ(rate->compareWith(*Model().rate(0.3)), kNotComparable);
  EXPECT_FALSE(m->registerSampleTime(m.rate(0, 1), nullptr));
  // Both parts are multiplied: twice [1, 0.5] is [2, 1].
  EXPECT_EQ(text(m.rate(1, 0.5).as<LegacySampleTime>()->MultipleOf(2)), "[2, 1]");

  Handle const triggered = m->registerTriggeredSampleTime(rate);
  // The specification and the placed rate count as the same source, and a triggered sample time
  // given as a source is returned itself.
  EXPECT_EQ(m->registerTriggeredSampleTime(spec).get(), triggered.get());
  EXPECT_EQ(m->registerTriggeredSampleTime(triggered).get(), triggered.get());
  // The source changes, so the object no longer stands for rate. Registering rate again must then
  // make a new one.
  EXPECT_EQ(text(m->legacyUpdateSourceTsOfTriggeredTs(triggered, m.rate(0))), "[-1, -1] Source: [0, 0]");
  EXPECT_NE(m->registerTriggeredSampleTime(rate).get(), triggered.get());

  Handle const a = m.async(u"a"), b = m.async(u"b");
  EXPECT_EQ(m.async(u"a", 9).get(), a.get());
  Handle const both = m.unite({b, a}, ReportError, m.source(u"s"));
  // A union of nothing but one union, from the same source, is that union. A different source
  // gives a different object.
  EXPECT_EQ(m->registerUnionSampleTime(both, u"", m.source(u"s"), ReportError).get(), both.get());
  EXPECT_NE(m.unite({a, b}, ReportError, m.source(u"t")).get(), both.get());

  // Merging in both directions, and a rate with itself, must leave the two equal and neither
  // sample time below with a parent.
  m->mergeSampleTimes(rate, elsewhere);
  m->mergeSampleTimes(elsewhere, rate);
  m->mergeSampleTimes(rate, rate);
  m->mergeSampleTimes(both, a);
  EXPECT_TRUE(elsewhere == rate);
  EXPECT_FALSE(rate->getSampleTimeInParent() || a->getSampleTimeInParent());
}

TEST(Tasks, ContinuePrioritiesAndSurviveACyclicOrder) {
  Model const m(CustomTasking);
  m.task(u"c");
  m.task(u"b", INT32_MAX);
  m.task(u"a");
  m->finalizeClockDomain(nullptr, 0, NAN);
  // Tasks without a priority are numbered on from the one before. After INT32_MAX there is no next
  // number, so c gets the same value instead of overflowing.
  EXPECT_EQ(m.plan(), "a@40; b@2147483647; c@2147483647");

  Model const cyclic;
  // Periods and priorities contradict each other here. Of i = 1, 5 and 3, the periods are 99, 95
  // and 97, and the third has no priority. By priority 1 comes before 5, by period 5 before 3 and
  // 3 before 1, which is a ring. Sorting with such a comparison would be undefined in std::sort,
  // so the test asks that all 60 tasks are still there.
  for (int i = 0; i < 60; ++i) cyclic.rate(100 - i, 0, i % 3 ? i : kNone);
  auto const tasks = cyclic->getTasks(cyclic.clock());
  EXPECT_EQ(std::set(tasks.begin(), tasks.end()).size(), 60u);
}

TEST(Tasks, KnowTheirBaseRateAndTheirClocks) {
  Model const m(RMSSingleTasking, VariableStep);
  Task const& base = *m->getBaseTask(m.clock());
  // Until a rate is registered there is no base rate to return.
  EXPECT_FALSE(base.legacyBaseRate());
  m.rate(0);
  m->finalizeClockDomain(nullptr, 0, NAN);
  EXPECT_EQ(text(base.legacyBaseRate()), "[0, 0]");
  m.rate(2);
  // The discrete rate takes over from the continuous one, even though it was added after
  // finalizing.
  EXPECT_EQ(text(base.legacyBaseRate()), "2");

  Task const& named = *m->createTask(m->createClock(u"a", FixedStep, CustomTasking), 9);
  Task const& driven = *m->getTask(m.async(u"b", 1));
  // Tasks on different clocks can be synchronous, but one driven by an asynchronous event is not
  // synchronous with the base task.
  EXPECT_TRUE(task::areSynchronous(base, named) && !task::areSynchronous(base, driven));
  EXPECT_TRUE(base < named && named < driven);  // by the clocks' names, against the priorities
}

TEST(Compatibility, ReportsByLevel) {
  clock::ModelWideEventSource const custom(0, false, u"custom", EventType::Custom);
  Model const m;
  test::ConsoleCapture console;
  // Gives the identifier without the catalog's prefix if the check threw an error of this catalog,
  // and otherwise whatever was printed. An empty string means that the two are compatible.
  auto const check = [&](Handle const& a, Handle const& b, ReportErrLevel level) {
    std::string const id = test::errorOf([&] { m->checkSampleTimeCompatible(a, b, u"Owner", level); }).id;
    return id.starts_with(kCatalog) ? id.substr(kCatalog.size()) : console.takeErrors();
  };
  Handle const a = m.async(u"a", 1), b = m.async(u"b", 2), c = m.async(u"c", 1);
  EXPECT_EQ(check(a, c, ReportError), "");
  EXPECT_EQ(check(a, m->legacyRegisterRateSpec(1, 0), ReportError), "");
  EXPECT_EQ(check(a, m.rate(-1, -1), ReportError), "");
  // A custom event source is an error even at the level that merely warns about other differences.
  EXPECT_EQ(check(a, m.async(&custom, 1), ReportWarning), "AsyncCustomCannotCombineWithOtherAsyc");
  EXPECT_EQ(check(m.rate(1), m.rate(2), ReportNone), "NotCombinableForAsyncSfcnNotSpecifyPrioirty");
  EXPECT_TRUE(check(m.rate(1), m.rate(2), ReportPriorityWarning).starts_with("Warning"));
  EXPECT_EQ(check(a, b, ReportPriorityWarning), "InconsistentAsyncPriority");
  EXPECT_ERROR_ID(m.unite({a, b}, ReportError), kCatalog + "InconsistentAsyncPriority");

  m->getClock(u"a")->resolution(0.5);
  EXPECT_EQ(check(a, c, ReportError), "InconsistentAsyncClockTickSize");
  m->getClock(u"a")->tickCountDataTypeId(7);
  // The tick sizes still differ as well, so the data type is examined before the size.
  EXPECT_EQ(check(a, c, ReportError), "InconsistentAsyncClockTickDType");
  // As a warning, the report lists every difference and not just the first. The type 4294967295
  // belongs to b's clock, where none was set.
  std::string const warnings = check(a, b, ReportWarning);
  for (char const* const part : {"\"b\" has priority 2", "type 4294967295", "\"a\" has resolution 0.5"})
    EXPECT_NE(warnings.find(part), std::string::npos) << warnings;
}

TEST(Table, CombinesAndDerives) {
  Model const m;
  Handle const constant = m.rate(kInfinity), triggered = m->registerTriggeredSampleTime(m.rate(1)),
               a = m.async(u"a");
  // The composite is taken apart into its members, the second 0.5 is dropped as a duplicate, and
  // the inherited -1 does not appear in the result.
  SampleTimeTable table = tableOf({m->registerCompositeSampleTime({m.rate(0.5), m.rate(0.75)}), m.rate(0, 1),
                                   constant, m.rate(0.5), m.rate(-1)});
  EXPECT_EQ(text(table.convertToSampleTime()), "{[0, 1], 0.5, 0.75, [inf, 0]}");
  // In order, [0, 1] has index 0, and the periodic rates 0.5 and 0.75 have 1 and 2. The three of
  // them are synchronous, while the constant at the end is not counted.
  EXPECT_EQ((std::vector{table.getFirstPeriodicIndex(), table.getLastPeriodicIndex(),
                         table.getNumPeriodicTs(), table.getNumSyncTs()}),
            (std::vector{1, 2, 2, 3}));
  // The argument joins the periods: the common divisor of 0.5, 0.75 and 0.1 is 0.05. In the next
  // line the offset 0.25 counts too, and an argument of 0 has no influence.
  EXPECT_EQ(table.computeFundamentalRate(0.1), 0.05);
  EXPECT_EQ(tableOf({m.rate(1, 0.25)}).computeFundamentalRate(0), 0.25);
  EXPECT_EQ(text(table.computePeriodicGCD(m.app.get(), true)), "0.25");
  // With a continuous kind of rate in the table the overall result is that rate, not the periodic
  // divisor 0.25.
  EXPECT_EQ(text(table.computeGCD(m.app.get(), true)), "[0, 1]");
  EXPECT_EQ(table.printPeriodicAsCstring(), u"Periodic sample time: 0.5\nPeriodic sample time: 0.75\n");

  SampleTimeTable const events = tableOf({triggered, a});
  EXPECT_EQ(events.computeGCD(m.app.get(), true).get(), triggered.get());
  EXPECT_TRUE(table.getHybrid() && events.getHybrid() && !tableOf({m.rate(0), m.rate(0, 1)}).getHybrid());
  EXPECT_FALSE(events.hasRateOfType(RateType::SpecificAsync));
  EXPECT_TRUE((table + events) - table == events);
  SampleTimeTable onlyAsync;
  // Picks the asynchronous sample time out of the sum and leaves the triggered one behind.
  onlyAsync.addAsyncTsToTable(table + events);
  EXPECT_TRUE(onlyAsync == tableOf({a}));
  table.addToTable(events);
  // The replacement is in the table already, so the two entries become one.
  table.replaceTs(m.rate(0.75), m.rate(0.5));
  EXPECT_TRUE(table == tableOf({m.rate(0, 1), m.rate(0.5), a, constant}));
}

}  // namespace tsexec::execspec::testing
