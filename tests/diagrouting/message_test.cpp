/*
 * Checks the way from a diagnostic or a message to the record that the viewer receives, and the
 * way back from records and diagnostics to plain lists. Diagnostics are built through the C-style
 * calls, handed to TesselOutput and dispatched. The fixture's viewer then holds what arrived,
 * either as whole records or as lines, and take() hands out the lines so that a later check starts
 * afresh. Ownership runs through raw pointers here: a diagnostic that is added to another one is
 * released by its smart pointer first.
 */
#include "catalogs/diagrammsgs/viewer.hpp"
#include "diagrouting/diagnostic_items.hpp"
#include "diagrouting/diagnostic_utils.hpp"
#include "tests/diagrouting/fixture.hpp"
#include "tests/support/arrays.hpp"

namespace diagrouting::intf {
namespace {

using utils::SharedQxArrPtr;

// The returned pointer owns the diagnostic. Call release() on it when another diagnostic takes it
// over as a cause or an appended item, or it would be freed twice.
tssv::DiagnosticPtr diagnostic(char const* id, std::u16string const& message,
                               std::vector<double> handles = {}) {
  return tssv::DiagnosticPtr(tssvCreateDiagnosticFromIdAndMsg(handles.data(), handles.size(), id, message));
}

TEST_F(Routing, ADiagnosticBringsObjectsStackCausesAndOverrides) {
  auto const error = diagnostic("a:b", u"outer", {1.5});
  tssvSetStackOfLastDiagnosticItem(error.get(), {{"f.m", "f", 7}});
  // The identifier "not valid" is malformed on purpose. The record and the split lists below treat
  // it differently.
  tssvAddCauseToLastDiagnosticItem(error.get(), diagnostic("not valid", u"inner").release());
  tssv::SetMetaDataOfLastDiagnostic(error.get(), u"UI", std::int64_t{1});
  tssv::SetMetaDataOfLastDiagnostic(error.get(), u"STAGE", u"Check");
  // The model name is given as a narrow string, unlike the other metadata, and has to arrive as
  // readable text all the same.
  tssv::SetMetaDataOfLastDiagnostic(error.get(), u"MDL_NAME", "plant");
  ASSERT_TRUE(TesselOutput::warning(error.get()).category(u"cat").component(u"part").dispatch());

  auto const& record = viewer->records.at(0);
  Lines texts;
  for (auto name : {u"MessageId", u"Stage", u"StageId", u"ModelName", u"Category", u"Component"}) {
    texts.push_back(text(record, name));
  }
  // StageId stays empty because the metadata gave a stage name but no identifier for it.
  EXPECT_EQ(texts, (Lines{"a:b", "Check", "", "plant", "cat", "part"}));
  auto const array = [&](auto name) { return record.valueOr<SharedQxArrPtr>(name).get(); };
  qxArray const* const unset = nullptr;
  EXPECT_TRUE(test::sameArray(array(u"Objects"), test::cell({matrix::scalar(1.5)})));
  EXPECT_TRUE(test::sameArray(array(u"Stack"), test::structure({{"FileName", matrix::text("f.m")},
                                                                {"FunctionName", matrix::text("f")},
                                                                {"LineNumber", matrix::scalar(7.0)}})));
  // In the record the malformed identifier is replaced by the catalog's text for unknown ones.
  // Fields for which the cause has nothing are present but unset, so they are compared with a null
  // array.
  EXPECT_TRUE(test::sameArray(array(u"Causes"),
                              test::structure({{"Message", matrix::text("inner")},
                                               {"MessageId", matrix::text("TS_SERVICES:utils:UnknownID")},
                                               {"Objects", unset},
                                               {"Causes", unset},
                                               {"Stack", unset}})));

  // The list of messages starts with an entry to show that splitting appends. The new text
  // therefore lands at index 1, while the identifiers, which start empty, have theirs at index 0.
  std::vector<std::u16string> messages{u"earlier"}, ids;
  std::vector<std::vector<double>> handles;
  std::vector<SharedQxArrPtr> causes;
  utils::GeneralUtils::splitDiagnostic(error.get(), messages, ids, handles, causes);
  EXPECT_EQ(messages.at(1), u"outer");
  EXPECT_EQ(qxGetNumberOfFields(causes.at(0).get()), 4);
  // Unlike the record, the split causes keep the original identifier, so a diagnostic formed from
  // them brings "not valid" back.
  auto const again = utils::DVUtils::formDiagnostic(ids[0], u"", causes[0], {}, false);
  EXPECT_STREQ(tssvGetIdentifierFromDiagnosticItem(tssvGetCauseFromDiagnosticItem(again.get(), 0), 0),
               "not valid");
}

TEST_F(Routing, IdentifiersAndExceptionsBecomeMessages) {
  // This pointer is not const because the envelope takes the diagnostic over by move.
  auto thrown = diagnostic("a:b", u"thrown");
  tssvAddCauseToLastDiagnosticItem(thrown.get(), diagnostic("a:c", u"why").release());
  TesselOutput::error(Tandrel::VException::VExceptionEnvelope(std::move(thrown))).dispatch();
  TesselOutput::error(Tessel::TSMsgViewer::ACTIVE_LOG_FILE(u"my.log")).dispatch();

  EXPECT_EQ(viewer->lines.at(0), "thrown");
  EXPECT_TRUE(viewer->records[0].valueOr<SharedQxArrPtr>(u"Causes").get());
  // The text comes from the catalog, so the test looks for the argument within it and not for the
  // exact wording.
  EXPECT_NE(viewer->lines.at(1).find("my.log"), std::string::npos);
  EXPECT_EQ(text(viewer->records[1], u"MessageId"), "Tessel:TSMsgViewer:ACTIVE_LOG_FILE");
}

TEST_F(Routing, AWrapperOfErrorsLosesNothing) {
  // A wrapper without causes is itself the message. Once it has some, they are shown in its place,
  // because its own text would add nothing to them.
  auto const wrapper = diagnostic("Vexor:VException:MultipleErrors", u"several");
  TesselOutput::error(wrapper.get()).dispatch();
  EXPECT_EQ(viewer->take(), Lines{"several"});

  for (auto cause : {u"one", u"two"})
    tssvAddCauseToLastDiagnosticItem(wrapper.get(), diagnostic("a:b", cause).release());
  // An appended diagnostic is a further item beside the wrapper, not a cause of it. It must still
  // come out, after the causes.
  tssvAppendDiagnostic(wrapper.get(), diagnostic("a:b", u"later").release());
  TesselOutput::error(wrapper.get()).dispatch();
  EXPECT_EQ(viewer->take(), (Lines{"one", "two", "later"}));

  std::vector<std::u16string> messages, ids;
  std::vector<std::vector<double>> handles;
  std::vector<utils::MVMessageStack> stacks;
  std::vector<utils::MVMessageDataList> causes;
  // Splitting follows the same rule as dispatching: the wrapper's own text is left out and the
  // order is causes first, then later items.
  splitDiagnostic(wrapper.get(), messages, ids, handles, stacks, causes);
  EXPECT_EQ(messages, (std::vector<std::u16string>{u"one", u"two", u"later"}));
}

TEST_F(Routing, OnlyCellsOfDoublesAreHandles) {
  // Forms a diagnostic from the objects and returns how many handles its item 0 ended up with.
  auto const count = [](test::Array const& objects, bool skip = false) {
    return tssvGetHandlesFromDiagnosticItem(utils::formDiagnostic(u"", u"", objects.get(), skip).get(), 0)
        .size();
  };
  auto const one = matrix::scalar(1.5);
  EXPECT_EQ(count(test::cell({one, one})), 2u);
  EXPECT_EQ(count(test::cell({one, one}), true), 0u);
  // One unsuitable element voids the whole cell: the count is 0, not 1 for the double that comes
  // before it.
  EXPECT_EQ(count(test::cell({one, matrix::text("x")})), 0u);
  EXPECT_EQ(count(test::cell({one, test::array({0, 0})})), 0u);
  // This cell has room for one element, but none was put in.
  EXPECT_EQ(count(matrix::adopt(qxCreateCellMatrix(1, 1))), 0u);
  EXPECT_EQ(count(one), 0u);
}

TEST_F(Routing, AMessageIsDispatchedOnce) {
  MVMessage message = TesselOutput::error(u"first", u"");
  EXPECT_TRUE(message.dispatch());
  // A second dispatch of the same message is refused and reports that through its result.
  EXPECT_FALSE(message.dispatch());
  message = TesselOutput::error(u"second", u"");
  EXPECT_TRUE(MVMessage(message).dispatch());
  EXPECT_TRUE(MVMessage().causes(message).objects({}).openFcnCallback("x").dispatch());
  EXPECT_EQ(viewer->take(), (Lines{"first", "first"}));
}

TEST_F(Routing, CallbacksSayWhetherTheyRan) {
  // The first callback is a command for the evaluator, the second a function that throws.
  TesselOutput::error(u"e", u"").openFcnCallback("open x").openFcnCallback([] { refuse(); }).dispatch();
  auto const callbacks = *viewer->records.at(0).valueOr<std::shared_ptr<DVCallbackList>>(u"Callbacks");
  // An exception from a callback ends in the result false and does not reach whoever ran it.
  EXPECT_FALSE((*callbacks.at(1))());
  EXPECT_FALSE((*callbacks[0])());  // there is no evaluator yet
  std::string evaluated;
  runtime::setEvaluator([&](std::string const& command) { evaluated = command; });
  // The evaluator is looked up when the callback runs, so a callback made before there was one
  // works now.
  EXPECT_TRUE((*callbacks[0])());
  EXPECT_EQ(evaluated, "open x");

  // A copy shares the callback list of its source, so what is added to the copy shows up in item.
  // Assignment does not bring the list along, and assigned ends up with none.
  utils::MVMessageData item(u"a", u""), copy(item), assigned(u"b", u"");
  copy.addCallback(callbacks[0]);
  assigned = item;
  EXPECT_EQ(item.getCallbacks()->size(), 1u);
  EXPECT_TRUE(assigned.getCallbacks()->empty());
}

}  // namespace
}  // namespace diagrouting::intf
