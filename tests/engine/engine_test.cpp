/*
 * Exercises the diagnostics that carry errors through the engine, together with the reports,
 * number texts and features built on it. nested() makes the sample diagnostic that several tests
 * share. The tests throw it through a called function, attach it to a warning or wrap it in an
 * exception, and then compare what comes out with what went in. Most calls that take a diagnostic
 * also take it over, so the tests check that the caller's pointer is cleared or hand the result to
 * an owner at once.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "platform/catalogs/ts_servicesmsgs/utils.hpp"
#include "platform/engine/feature.hpp"
#include "platform/engine/report.hpp"
#include "platform/engine/text.hpp"
#include "platform/runtime/interpreter.hpp"
#include "tests/support/console.hpp"
#include "tests/support/errors.hpp"

namespace {

using Tandrel::VException::VExceptionEnvelope;
using testing::ElementsAre;
using tssv::DiagnosticPtr;

// One item with handles, a stack, metadata and two causes, the first of which has a cause itself.
tssvDiagnosticImpl* nested() {
  double const handles[] = {1.5, 2.5};
  auto* const top = tssvCreateDiagnosticFromIdAndMsg(handles, 2, "a:top", u"See <a href=\"x\">this</a>.");
  tssvSetStackOfLastDiagnosticItem(top, {{"load.m", "load", 12}});
  tssv::SetMetaDataOfLastDiagnostic(top, u"STAGE", u"Build");
  auto* cause = tssvCreateDiagnosticFromIdAndMsg("a:first", u"First.");
  tssvAddCauseToLastDiagnosticItem(cause, tssvCreateMemoryAllocationDiagnostic());
  // The cause now belongs to top, and the call sets the caller's pointer to null so that it cannot
  // be used or freed by mistake.
  tssvAddCauseToLastDiagnosticItem(top, cause);
  EXPECT_EQ(cause, nullptr);
  tssvAddCauseToLastDiagnosticItem(top, tssvCreateDiagnosticFromIdAndMsg("a:second", u"Second."));
  return top;
}

// Each level of causes adds four spaces and a heading of its own. Siblings such as "Second." share
// the heading of the first.
std::string const kCauses = "Caused by:\n    First.\n    Caused by:\n        Out of memory.\n    Second.\n";

TEST(Diagnostic, SurvivesAThrowWhole) {
  // The function is registered under its name while this object lives.
  runtime::ScopedFunction const failing("failing", [](auto...) {
    auto* diagnostic = tssvCreateDiagnosticFromMessageID(TS_SERVICES::utils::UNKNOWN_ID_ID());
    // The sample becomes item 1 behind the plain item 0. The error that is caught takes its
    // identifier and text from item 0.
    tssvAppendDiagnostic(diagnostic, nested());
    tssvThrowIExceptionFromDiagnostic(diagnostic, nullptr);
  });
  auto const error = test::errorOf([] { runtime::call("failing"); });
  EXPECT_EQ(error.id, "TS_SERVICES:utils:UNKNOWN_ID_ID");
  EXPECT_EQ(error.text, "TS_SERVICES:utils:UnknownID");

  // The error comes back as a diagnostic that the caller has to free. A null result would mean
  // that the call succeeded.
  DiagnosticPtr const owner(tssvFEVAL_NoThrow(0, nullptr, 0, nullptr, "failing", true));
  auto const* const caught = owner.get();
  ASSERT_EQ(tssvGetNumItemsInDiagnostic(caught), 2);
  EXPECT_THAT(tssvGetHandlesFromDiagnosticItem(caught, 1), ElementsAre(1.5, 2.5));
  ASSERT_NE(tssvGetCauseFromDiagnosticItem(caught, 0), nullptr);
  // An item without causes gives an empty diagnostic here, not a null pointer.
  EXPECT_EQ(tssvGetNumItemsInDiagnostic(tssvGetCauseFromDiagnosticItem(caught, 0)), 0);
  EXPECT_STREQ(tssvGetIdentifierFromDiagnosticItem(tssvGetCauseFromDiagnosticItem(caught, 1), 1), "a:second");
  // The stack starts with one blank frame to show that the call appends to it and does not replace
  // what is there.
  tssv::Stack stack(1);
  tssvPopulateMStackFromDiagnostic(stack, caught, 1);
  EXPECT_EQ(stack, (tssv::Stack{{}, {"load.m", "load", 12}}));
  // Metadata is read from the last item, here the sample. A key that was not set gives null.
  EXPECT_TRUE(*tssv::GetMetaDataFromLastDiagnostic(caught, u"STAGE") == tssv::MetaData(u"Build"));
  EXPECT_EQ(tssv::GetMetaDataFromLastDiagnostic(caught, u"UI"), nullptr);
  // There are two items, so index 2 is the first one out of range.
  EXPECT_ERROR_ID(tssvGetMessageFromDiagnosticItem(caught, 2), "TS_SERVICES:diagnostic:noSuchItem");
}

TEST(Diagnostic, FromOtherOutcomes) {
  DiagnosticPtr const undefined(tssvFEVAL_NoThrow(0, nullptr, 0, nullptr, "missing", true));
  EXPECT_STREQ(tssvGetIdentifierFromDiagnosticItem(undefined.get(), 0), "Vexor:undefinedFunction");
  EXPECT_THAT(ConvertUStringToUTF8String(tssvGetMessageFromDiagnosticItem(undefined.get(), 0)),
              testing::HasSubstr("missing"));

  runtime::ScopedFunction const two(
      "two", [](int, qxArray* outputs[], auto...) { outputs[0] = qxCreateDoubleScalar(2); });
  qxArray* output = nullptr;
  EXPECT_EQ(tssvFEVAL_NoThrow(1, &output, 0, nullptr, "two", true), nullptr);
  // The output belongs to the caller, and adopting it frees it after the check.
  EXPECT_EQ(qxGetScalar(matrix::adopt(output).get()), 2);

  // There is no item to take an error from, but the call must still throw and so uses a general
  // identifier.
  EXPECT_ERROR_ID(tssvThrowIExceptionFromDiagnostic(tssvCreateEmptyDiagnostic(), nullptr),
                  "TS_SERVICES:diagnostic:unknownError");
}

TEST(Report, WarningsAndErrors) {
  test::ConsoleCapture console;
  // The stack stands between the message and its causes, and the link in the message is reduced to
  // its text.
  std::string const withStack = "See this.\n  In load (load.m, line 12)\n" + kCauses;
  tssvDiagnosticImpl* warning = nested();
  tssvWarning(nullptr, warning, 0, "");
  // The warning took the diagnostic over and cleared the pointer.
  EXPECT_EQ(warning, nullptr);
  EXPECT_EQ(console.takeErrors(), "Warning: " + withStack);
  EXPECT_EQ(tssv::lastWarning().id, "a:top");

  VExceptionEnvelope const original{DiagnosticPtr(nested())};
  VExceptionEnvelope copy = original;
  // The copy loses its stack while the original must keep its own. The two reports below would
  // both lack it if the copy were shallow.
  copy.SetStack(matrix::adopt(qxCreateStackStruct(0)).get());
  copy.ShowReport();
  EXPECT_EQ(console.takeErrors(), "Error: See this.\n" + kCauses);
  original.ShowReport();
  EXPECT_EQ(console.takeErrors(), "Error: " + withStack);
  EXPECT_EQ(console.takeOutput(), "");
}

TEST(Text, Numbers) {
  // Large whole numbers are written out in full. The usual six significant digits would turn
  // 1000000 into 1e+06 and lose digits of 4294967295.
  std::pair<double, char const*> const cases[] = {
      {4294967295.0, "4294967295"}, {1e6, "1000000"},  {0.1, "0.1"},
      {-0.0001, "-0.0001"},         {1e300, "1e+300"}, {-HUGE_VAL, "-Inf"}};
  for (auto const& [value, text] : cases) EXPECT_EQ(tssv_dtoa(value, true), text);
}

TEST(Text, HotLinks) {
  // A ">" inside quotes does not end the tag, and "x<a or" is ordinary text although it looks like
  // the start of a link. A link without its end, or with an open quote, is left as it is.
  std::pair<char const*, char const*> const cases[] = {
      {"<a href=\"f(a>b)\">one</a>, <a href='x'>two</a>", "one, two"},
      {"if x<a or <a href=\"y\">b</a> <b>", "if x<a or b <b>"},
      {"<a href=\"x\">never closed", "<a href=\"x\">never closed"},
      {"<a href=\"x>y</a>", "<a href=\"x>y</a>"}};
  for (auto const& [marked, plain] : cases) {
    EXPECT_EQ(ConvertUStringToUTF8String(tssv::removeHotLinks(ConvertStdStringToUString(marked, true))),
              plain);
  }
}

TEST(Feature, CountsReadsAndCallsBack) {
  int seen = -1;
  // The callback reads the feature it belongs to. It finds 2, so the value is stored before the
  // callback runs.
  TsFeature feature("Name", "Description", "source", "Category", 1, 0,
                    [&](int) { seen = feature.getValue(); });
  EXPECT_FALSE(feature.isOn());
  feature.setValue(2);
  EXPECT_EQ(seen, 2);
  // The two reads are isOn() above and getValue() in the callback. Setting the value does not
  // count.
  EXPECT_EQ(feature.getReadCount(), 2u);
  EXPECT_TRUE(TSFEAT_MessageViewer->isOn());
}

}  // namespace
