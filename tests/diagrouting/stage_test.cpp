/*
 * Covers the stages and contexts that group messages by model. An MVStage reports its start when
 * it is built and its end when it is destroyed, unless closing the model has ended it earlier. The
 * recorded lines show this as "+model/stage" and "-model/stage". MessagingContext holds the
 * current model and stage as shared state, so the tests look at it after closings, exceptions and
 * process exit to see that nothing stale remains.
 */
#include "catalogs/diagrammsgs/viewer.hpp"
#include "tests/diagrouting/fixture.hpp"

namespace diagrouting::intf {
namespace {

using Event = TesselMessagingUtil::Event;

TEST_F(Routing, NestedStagesBelongToTheOuterModel) {
  EXPECT_ERROR_ID(MVStage(u"", u"", true), "Tessel:TSMsgViewer:STAGE_EMPTY_MODEL_NAME");
  EXPECT_ERROR_ID(MVStage(u"", u"m", true), "Tessel:TSMsgViewer:STAGE_EMPTY_STAGE_NAME");
  {
    // The inner stage asks for model n but is reported under m, because a stage that is already
    // open decides the model.
    MVStage const outer(Tessel::TSMsgViewer::Build_Stage_Name(), u"m", true), inner(u"b", u"n", false);
    say(u"hello");
    TesselOutput::internalModelRename(u"m", u"k");
    // With the viewer switched off, the stage and the closing that follow leave no lines, but the
    // context must still be cleared.
    TSFEAT_MessageViewer->setValue(0);
    MVStage const off(u"c", u"m", true);
    TesselOutput::internalCloseModel(u"m");
    EXPECT_EQ(MessagingContext::stageName(), u"");
  }
  // The viewer hears the stages end under the old name before it learns of the new one.
  EXPECT_EQ(viewer->take(), (Lines{"+m/Build", "+m/b", "hello", "-m/b", "-m/Build", "m is k"}));
  EXPECT_EQ(text(viewer->records.at(0), u"StageId"), "Tessel:TSMsgViewer:Build_Stage_Name");
}

TEST_F(Routing, ClosingAModelLeavesAnothersContext) {
  MVStage const stage(u"a", u"m", true);
  // The context moves on to n while a stage of m is still open. Closing m ends that stage but must
  // not wipe the context, which is no longer its own.
  MessagingContext::enterContext(u"n", Event::Build, false);
  TesselOutput::internalCloseModel(u"m");
  EXPECT_EQ(viewer->take(), (Lines{"+m/a", "-m/a", "close m"}));
  EXPECT_EQ(MessagingContext::modelName(), u"n");
  MessagingContext::clearContext();
  EXPECT_EQ(MessagingContext::modelName(), u"");
  // Clearing a context that is already clear must do no harm.
  MessagingContext::clearContext();
}

TEST_F(Routing, AThrowingReceiverLeavesNoStageBehind) {
  MVStage const outer(u"a", u"m", true), middle(u"b", u"m", true);
  auto inner = std::make_unique<MVStage>(u"c", u"m", true);
  viewer->take();
  viewer->reaction = refuse;
  // No destructor runs for an object whose constructor throws, so the constructor itself has to
  // withdraw the stage it has announced.
  EXPECT_THROW(MVStage(u"d", u"m", true), std::runtime_error);
  // An exception that left a destructor would end the process. This one is held back, and the
  // stage is removed nonetheless.
  inner.reset();
  EXPECT_EQ(MessagingContext::stageName(), u"b");
  // The exception comes out only after both remaining stages have ended, as the lines below show.
  EXPECT_THROW(TesselOutput::internalCloseModel(u"m"), std::runtime_error);
  EXPECT_EQ(MessagingContext::stageName(), u"");
  EXPECT_EQ(viewer->take(), (Lines{"+m/d", "-m/c", "-m/b", "-m/a"}));
}

TEST_F(Routing, AReceiverMayDestroyTheStagesThatAreClosing) {
  auto outer = std::make_unique<MVStage>(u"a", u"m", true),
       inner = std::make_unique<MVStage>(u"b", u"m", true);
  viewer->take();
  // The first closing destroys both stage objects while the model is still being closed. Each
  // stage must be reported once, and the loop over them must not touch a destroyed one.
  viewer->reaction = [&] {
    inner.reset();
    outer.reset();
  };
  TesselOutput::internalCloseModel(u"m");
  EXPECT_EQ(viewer->take(), (Lines{"-m/b", "-m/a", "close m"}));
  EXPECT_EQ(MessagingContext::stageName(), u"");
}

TEST(Exit, AStageAndATapMayStillBeOpen) {
  auto const leaveOpen = [] {
    // Statics are destroyed in reverse order, so this stage's destructor runs after those of
    // statics made later.
    static std::optional<MVStage> stage;  // older than all that the routing makes on first use
    TesselOutput::registerCLTestListener([](MessageRecordDataUC const& record) {
      // The default of -1 keeps records without a stage state from counting as a stopped stage.
      if (record.valueOr(u"StageState", -1) == 0) std::fputs("stopped", stderr);
    });
    TesselOutput::setCLTestListenerStatus(true);
    stage.emplace(u"a", u"m", false);
    TesselMessagingUtil::beginTappingVXStreamInfo();
    // Unlike a return from the lambda, exit runs the destructors of static objects, which is the
    // moment under test.
    std::exit(0);
  };
  EXPECT_EXIT(leaveOpen(), testing::ExitedWithCode(0), "stopped");
}

TEST_F(Routing, EventsNameTheEnginesStages) {
  std::pair<int, char16_t const*> const names[] = {
      {0, u""},      {3, u"Simulation"},  {4, u"Subsystem Build"},
      {9, u"Build"}, {10, u"Model Load"}, {15, u"Update Diagram"},
      {16, u""}};
  for (auto [event, name] : names) EXPECT_EQ(TesselMessagingUtil::getStageName(Event{event}, false), name);

  auto const first = MessagingContext::enterContext(u"m", Event::SimulationBegin, true);
  // Entering the context of the same model again continues it and gives the same value, whereas
  // another model gets a new one.
  EXPECT_EQ(MessagingContext::enterContext(u"m", Event::SimulationEnd, true), first);
  EXPECT_NE(MessagingContext::enterContext(u"n", Event::SimulationEnd, true), first);
  TesselEventNotifier::setBeginEvent(Event::BuildBegin);
  TesselEventNotifier::setEndEvent(Event::ModelLoadEnd);
  TesselEventNotifier::notifyEventBegin();
  TesselEventNotifier::notifyEventEnd();
  // Begin and end are named by their own events, hence "Build" and "Model Load". The model is n,
  // the last context entered.
  EXPECT_EQ(viewer->take(), (Lines{"+n/Build", "-n/Model Load"}));
}

}  // namespace
}  // namespace diagrouting::intf
