/*
 * Exercises the kinds of sample time through the handles that an application gives out on
 * registration. Most checks go by the printed text of a rate, others by its order among rates, its
 * array form or the identity of the object. Sets of rates are followed through flattening,
 * replacing and dropping of members. The asynchronous rates get their own tests: how merging
 * changes their order, how their timing is written to a structure, and which pairs may be
 * combined.
 */
#include "execplan/sampletime/composite.hpp"
#include "execplan/sampletime/continuous.hpp"
#include "execplan/sampletime/conversion.hpp"
#include "execplan/sampletime/legacy/async.hpp"
#include "execplan/sampletime/legacy/periodic.hpp"
#include "execplan/sampletime/model_wide_event.hpp"
#include "platform/engine/report.hpp"
#include "tests/execplan/support.hpp"
#include "tests/support/arrays.hpp"

namespace tsexec::execspec::testing {

TEST(SampleTime, AllKindsPrintAndSort) {
  clock::ModelWideEventSource const event(3, true, u"tune", EventType::ParameterChange);
  Model const m;
  auto const variable = [&](EventSource const* source) {
    return m->registerContinuousVariableSampleTime(source, nullptr);
  };
  Handle const indexed = variable(m.source(u"z"));
  // The index is set before the list is built, and this rate must come ahead of the variable rates
  // without one, although its source is z.
  setContinuousVariableSampleTimeIndex(indexed, 2);
  // The order of the entries is the expected sort order, so a new entry must go in at its sorted
  // place. ASYNC b precedes a because its priority is 1 against 2.
  std::vector<std::pair<Handle, std::string>> const sorted{
      {m->registerTriggeredSampleTime(m.rate(1)), "[-1, -1] Source: 1"},
      {m.rate(0), "[0, 0]"},
      {m.rate(0, 1), "[0, 1]"},
      {m.rate(1), "1"},
      {m.rate(1, 0.5), "[1, 0.5]"},
      {m.rate(NAN), "[inf, 0]"},
      {m.rate(-1, 2), "[-1, -inf]"},
      {indexed, "Variable Sample Time: [z]"},
      {variable(&event), "Variable Sample Time: [tune]"},
      {variable(m.source(u"é")), "Variable Sample Time: [é]"},
      {m.async(u"b", 1), "ASYNC: [b]"},
      {m.async(u"a", 2), "ASYNC: [a]"},
      {m->registerCompositeSampleTime({m.rate(2), m.rate(0)}), "{[0, 0], 2}"},
      {m.unite({m.rate(2), m.rate(1), m.rate(NAN)}), "{1, 2}"},
      {m.rate(-1), "[-1, 0]"},
      {m->registerModelWideEventSampleTime(&event), "[inf, 3]"}};
  for (auto const& a : sorted) {
    EXPECT_EQ(text(a.first), a.second);
    for (auto const& b : sorted) {
      // The vector is contiguous, so the addresses of two entries compare as their positions do.
      // Pairs of an entry with itself are included and must be neither less nor greater.
      EXPECT_EQ(a.first < b.first, &a < &b) << a.second << " and " << b.second;
      // This compares the rates themselves, where the line above compares the handles.
      EXPECT_EQ(*a.first > *b.first, &a > &b) << a.second << " and " << b.second;
    }
  }

  // Registering the same event again must find the rate that is already there, which the pointer
  // comparison below proves.
  auto const& tune = *m->registerModelWideEventSampleTime(&event).as<ModelWideEventSampleTime>();
  EXPECT_TRUE(&tune == sorted.back().first.get() && tune.isParameterChangeEvent() && tune.isInvariant());
  EXPECT_EQ(m->getTask(tune)->priority(), -1);
  runtime::clock::ModelWideEventSource events;
  // The number raised is that of the event above. The hit lasts until markComplete takes it back.
  events.raise(3);
  EXPECT_TRUE(tune.hasHit(events));
  tune.markComplete(events);
  EXPECT_FALSE(tune.hasHit(events));
  // A set that holds just a model-wide event has nothing left to run, so the handle comes back
  // empty.
  EXPECT_FALSE(
      CompositeSampleTime(RateContainer({sorted.back().first}, false), m.app.get()).getRunTimeRatesOnly());
}

TEST(SampleTime, SetsFlattenAndReplace) {
  Model const m;
  Handle const constant = m.rate(kInfinity), a = m.async(u"a");
  Handle const inner = m->registerCompositeSampleTime({m.rate(2), m.rate(1)});
  // The inner set is flattened and the second 2 dropped: the constant, {1, 2} and 2 become {1, 2,
  // [inf, 0]}.
  Handle const outer = m->registerCompositeSampleTime({constant, inner, m.rate(2)});
  auto const& composite = *outer.as<CompositeSampleTime>();
  EXPECT_TRUE(composite.contains(inner) && !inner.as<CompositeSampleTime>()->contains(outer));
  EXPECT_EQ(text(composite.getRunTimeRatesOnly()), "{1, 2, [inf, 0]}");
  composite.replace(m.rate(1), m.rate(3));
  EXPECT_EQ(outer->toString(true), "{[2, 0], [3, 0], [inf, 0]}");
  // The run-time rates were already asked for before the replacement, so an answer kept from then
  // would show here as a stale 1.
  EXPECT_EQ(text(composite.getRunTimeRatesOnly()) + text(composite.computeGCD(false)), "{2, 3, [inf, 0]}3");

  // One inherited member makes the whole set inherited.
  EXPECT_EQ(text(m->registerCompositeSampleTime({m.rate(1), m.rate(-1), m.rate(2)})), "[-1, 0]");
  // A union drops constants. With one rate left it is that very rate, not a set of one, and with
  // none left the handle is empty.
  EXPECT_EQ(m.unite({a, constant}).get(), a.get());
  EXPECT_FALSE(m.unite({constant, constant}));
  EXPECT_EQ(RateContainer({}, false).toString(false), "{}");
  Handle const mixed = m->registerCompositeSampleTime({a, constant});
  // The flag decides whether the constant beside the asynchronous rate is tolerated.
  EXPECT_TRUE(ContainsOnlySpecificAsync(mixed, true) && !ContainsOnlySpecificAsync(mixed, false));
  Handle const solver = m->registerCompositeSampleTime({m.rate(0, 1), m.rate(0)});
  EXPECT_TRUE(solver->isContinuousOrZOHContinuous() && IsOrHasZOHContinuous(solver) &&
              !IsOrHasContinuous(mixed));
}

// Through their own classes these calls are inlined here, so they link only if what they use is exported.
TEST(SampleTime, KindsCanBeUsedDirectly) {
  Model const m;
  EXPECT_EQ(m.rate(1).as<LegacySampleTime>()->toString(true), "[1, 0]");

  Handle const set = m.unite({m.rate(1), m.rate(2), m.rate(3)});
  auto const& members = *set.as<UnionSampleTime>();
  // 3 is a member already, so 1 disappears and no second 3 is added.
  members.replace(m.rate(1), m.rate(3));
  // 4 is not a member, so nothing is replaced and 5 must not get in.
  members.replace(m.rate(4), m.rate(5));
  EXPECT_EQ(text(set), "{2, 3}");
  EXPECT_TRUE(members.contains(m.unite({m.rate(3), m.rate(2)})) && !members.contains(m.rate(1)));
}

TEST(SampleTime, BecomesArrays) {
  clock::ModelWideEventSource const event(3, true, u"irq", EventType{});
  Model const m;
  // Adopts the fresh array, so that it is freed after the comparison.
  auto const same = [](qxArray* actual, test::ArrayRef expected) {
    return test::sameArray(matrix::adopt(actual), expected);
  };
  auto const one = matrix::row({1.0, 0.0}), two = matrix::row({2.0, 0.0});
  // Registered as 2, 1, but the arrays below list the members in sorted order, as a column.
  Handle const composite = m->registerCompositeSampleTime({m.rate(2), m.rate(1)});
  EXPECT_TRUE(same(m->registerTriggeredSampleTime(m.rate(1))->toQxArray(),
                   test::cell({matrix::row({-1.0, -1.0}), one})));
  EXPECT_TRUE(same(composite->toQxArray(), test::cell({one, two}, {2, 1})));
  EXPECT_TRUE(same(ConvertToDoubleMatrix(composite, true, true), test::cell({one, two}, {2, 1})));
  EXPECT_TRUE(same(m.async(&event, 4)->toQxArray(), test::structure({{"Priority", matrix::scalar(4)},
                                                                     {"TimeSource", matrix::scalar(0)},
                                                                     {"EventSource", matrix::text("irq")}})));
  // Must come after the comparisons above, since from here to the end of the test the set is
  // reported as its divisor: 2 and 1 give a plain 1.
  FeatureOn const on(TSFEAT_CompositeSampleTimeReportsAsGCD);
  EXPECT_TRUE(same(ConvertToDoubleMatrix(composite, true, true), matrix::scalar(1.0)));
}

TEST(AsyncSampleTime, ComparesAsItsParentOfAnyKind) {
  Model const m;
  Handle const a = m.async(u"a"), b = m.async(u"b");
  // Once merged, b sorts as the periodic rate 2, ahead of the asynchronous a. After a is merged
  // with 1 below, the order turns round.
  m->mergeSampleTimes(m.rate(2), b);
  EXPECT_TRUE(a->compareWith(*b) == 1 && b->compareWith(*a) == -1);
  m->mergeSampleTimes(m.rate(1), a);
  EXPECT_EQ(a->compareWith(*b), -1);
}

TEST(AsyncSampleTime, WritesItsTimingIntoOneElement) {
  Model const m;
  EventSource const* const source = m.source(u"a");
  // With a tick data type on its clock the rate reports itself as the time source; without one, in
  // BecomesArrays, the field is 0.
  m->registerClock(source)->tickCountDataTypeId(7);
  auto const& rate = *m.async(source, 4).as<AsyncSampleTime>();

  char const* const fields[] = {"Priority", "TimeSource", "EventSource"};
  auto const owner = matrix::adopt(qxCreateStructMatrix(2, 1, std::size(fields), fields));
  qxArray* array = owner.get();
  rate.addToQxArray(1, array);
  // Only element 1 may be written, so the fields of element 0 are still unset.
  EXPECT_EQ(qxGetField(array, 0, "Priority"), nullptr);
  EXPECT_EQ(qxGetScalar(qxGetField(array, 1, "Priority")), 4);
  EXPECT_EQ(qxGetScalar(qxGetField(array, 1, "TimeSource")), double{SS_TIMESOURCE_SELF});
  // The array has two elements, so index 2 is the first one out of range.
  EXPECT_THROW(rate.addToQxArray(2, array), std::invalid_argument);
}

TEST(AsyncSampleTime, ChecksWhetherRatesCombine) {
  clock::UnspecifiedEventSource const source(u"s", EventType{});
  constexpr TimerSource kSelf = SS_TIMESOURCE_SELF;
  struct Case {
    AsyncSampleTime::Timing a, b;
    std::string problem;
    bool checkTime = true;
    EventType typeOfB{};
  };
  tssv::clearLastWarning();
  // Each row differs in one respect, checked in the order priority, time source, tick type, tick
  // size. Without checkTime the second row's mismatch passes, and a tick type of -1 goes with 5.
  for (auto const& c : {Case{{10}, {}, "InconsistentAsyncPriority"},
                        {{1, kSelf}, {1}, "InconsistentAsyncTimeSource"},
                        {{1, kSelf}, {1}, "", false},
                        {{1}, {1}, "InvalidAsyncTimeSourceCaller"},
                        {{1, kSelf, 3}, {1, kSelf, 5}, "InconsistentAsyncClockTickDType"},
                        {{1, kSelf, -1}, {1, kSelf, 5}, ""},
                        {{1, kSelf, 5, 0.1}, {1, kSelf, 5, 0.2}, "InconsistentAsyncClockTickSize"},
                        {{}, {}, "AsyncCustomCannotCombineWithOtherAsyc", false, EventType::Custom}}) {
    // Empty at the start of each round, so the warning expected after the loop can come only from
    // the last row.
    EXPECT_EQ(tssv::lastWarning().id, "");
    AsyncSampleTime const a({}, &source, c.a, nullptr), b(c.typeOfB, &source, c.b, nullptr);
    tssv::DiagnosticPtr const problem(a.checkIsCombinableWith(b, u"Owner", false, c.checkTime));
    // A null problem means that the rates combine. It is given the bare prefix, which equals the
    // expected text of a row with an empty problem.
    EXPECT_EQ(problem ? tssvGetIdentifierFromDiagnosticItem(problem.get(), 0) : kCatalog,
              kCatalog + c.problem);
  }
  EXPECT_EQ(tssv::lastWarning().id, kCatalog + "NotCombinableForAsyncSfcnNotSpecifyPrioirty");
  EXPECT_EQ(AsyncSampleTime({}, &source, {1, TimerSource{7}}, nullptr).getTimerSourceAsStrForDisplay(),
            "Timer source not supported");
}

}  // namespace tsexec::execspec::testing
