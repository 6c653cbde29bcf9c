/*
 * Follows messages to the places where they can end up: the viewer, the command line, a log file,
 * an interceptor or a tap on the output streams. The fixture supplies a viewer whose reaction runs
 * while a record is being delivered, which lets the tests throw, write or report from inside a
 * delivery. The console capture shows what was printed instead. Most outcomes depend on whether
 * enterUI() came before the message, so the order of the calls in a test matters.
 */
#include "diagrouting/interception.hpp"
#include "diagrouting/redirection.hpp"
#include "tests/diagrouting/fixture.hpp"
#include "tests/support/files.hpp"

namespace diagrouting::intf {
namespace {

using interception::InterceptorManager;
using interception::SinkProcType;
using services::io::VXStream;

TEST_F(Routing, TheLogGetsWhatTheViewerAndTheCommandLineGet) {
  test::TempFolder const folder;
  std::string const path = folder.write("log", "old\n");
  auto const name = fl::i18n::to_ustring(path);
  // With true as the second argument the log is appended to, which is why "old" is still the first
  // line below.
  TesselOutput::startLogging(name, true);
  EXPECT_ERROR_ID(TesselOutput::startLogging(name, true), "Tessel:TSMsgViewer:ACTIVE_LOG_FILE");
  // The path leads through a regular file as if it were a folder, so opening it must fail.
  EXPECT_ERROR_ID(TesselOutput::startLogging(name + u"/x", true),
                  "Tessel:TSMsgViewer:FILE_OPEN_FOR_WRITE_FAILED");

  MVStage const stage(u"s", u"m", false);
  auto const cause = TesselOutput::info(u"why", u"").causes(TesselOutput::info(u"deep", u""));
  TesselOutput::error(u"<a href=\"x\">bad</a>", u"").causes(cause).dispatch();
  TesselOutput::warning(u"odd", u"").dispatch();
  TesselOutput::highPriorityWarning(u"urgent", u"").dispatch();
  say(u"é");
  // The log holds plain text: the link's markup is gone, and every level of causes is indented by
  // four more spaces.
  EXPECT_EQ(test::readFile(path),
            "old\nError: bad\nCaused by:\n    why\n        deep\nWarning: odd\nurgent\né\n");
  // Outside the UI the viewer receives the error, with its markup intact. The warnings and the
  // information go to the command line.
  EXPECT_EQ(viewer->take(), Lines{"<a href=\"x\">bad</a>"});
  EXPECT_EQ(console.takeErrors(), "Warning: odd\nWarning: urgent\n");
  EXPECT_EQ(console.takeOutput(), "é\n");

  TesselOutput::stopLogging(name);
  say(u"after");
  // The file still ends with the last line before the stop, so "after" was not logged.
  EXPECT_TRUE(test::readFile(path).ends_with("é\n"));
  EXPECT_ERROR_ID(TesselOutput::stopLogging(name), "Tessel:TSMsgViewer:INACTIVE_LOG_FILE");
}

TEST_F(Routing, ALogThatFailsSaysSoOnce) {
  // On Linux this device can be opened, but every write to it fails for lack of space. That gives
  // a log that starts well and breaks at its first line.
  TesselOutput::startLogging(u"/dev/full", false);
  EXPECT_TRUE(say(u"a"));
  EXPECT_NE(console.takeErrors().find("/dev/full"), std::string::npos);
  // The failure was reported with the first message. A second one must not repeat it.
  say(u"b");
  EXPECT_EQ(console.takeErrors(), "");
}

TEST_F(Routing, WithoutWindowsAnErrorIsShownOnTheCommandLine) {
  runtime::setJavaAvailable(false);
  int seen = 0;
  TesselOutput::registerCLTestListener([&](auto const&) { ++seen; });
  enterUI();
  StreamMessagingRedirector const tap(true);
  // Whether there are windows was settled by now, so this change has no effect on the messages
  // that follow.
  runtime::setJavaAvailable(true);  // too late
  say(u"unheard");
  // A registered listener hears nothing until it is switched on. That is why seen is 1 and not 2
  // at the end.
  TesselOutput::setCLTestListenerStatus(true);
  EXPECT_TRUE(TesselOutput::error(u"bad", u"").causes(TesselOutput::info(u"why", u"")).dispatch());
  EXPECT_EQ(console.takeErrors(), "Error: bad\nCaused by:\n    why\n");
  EXPECT_EQ(seen, 1);
}

// Not a fixture test, because the fixture would install a viewer. The result is false, yet the
// text reaches the error stream.
TEST(NoViewer, AnErrorIsNotLost) {
  test::ConsoleCapture console;
  runtime::setJavaAvailable(true);
  EXPECT_FALSE(TesselOutput::setUIReceiver(nullptr));
  EXPECT_FALSE(TesselOutput::error(u"bad", u"").dispatch());
  EXPECT_EQ(console.takeErrors(), "bad\n");
}

TEST_F(Routing, AReceiverMayReportAndReplaceItself) {
  auto const next = std::make_shared<Recorder>();
  // The reaction runs in the middle of a delivery. A message sent from there is not delivered to
  // the viewer again but falls back to the error stream, and the new receiver takes effect with
  // the next message.
  viewer->reaction = [&] {
    EXPECT_FALSE(say(u"nested"));
    TesselOutput::setUIReceiver(next);
  };
  enterUI();
  say(u"a");
  say(u"b");
  EXPECT_EQ(viewer->take(), Lines{"a"});
  EXPECT_EQ(next->take(), Lines{"b"});
  EXPECT_EQ(console.takeErrors(), "nested\n");
}

TEST_F(Routing, TheNewestInterceptorAloneGetsRecords) {
  auto older = std::make_shared<Recorder>(), newer = std::make_shared<Recorder>();
  // The registrations are held in optionals so that the test can end them one at a time and out of
  // order.
  std::optional first = InterceptorManager::registerInterceptorCb(older, SinkProcType::All);
  std::optional second = InterceptorManager::registerInterceptorCb(newer, SinkProcType::CommandLine);
  say(u"a");
  // The newer interceptor asked for command line records alone, so this error passes it by and
  // goes to the older one.
  TesselOutput::error(u"b", u"").dispatch();
  first.reset();
  say(u"c");
  EXPECT_EQ(older->take(), Lines{"b"});
  EXPECT_EQ(newer->take(), (Lines{"a", "c"}));
  // Giving up the test's pointer does not end the registration. Records are still kept from the
  // console until second is reset as well.
  newer.reset();
  say(u"swallowed");
  second.reset();
  say(u"d");
  EXPECT_EQ(console.takeOutput(), "d\n");
  EXPECT_EQ(viewer->take(), Lines{});
}

TEST_F(Routing, ProcessorsSeeUIRecordsNewestFirst) {
  struct Suffix : processing::Processor {
    explicit Suffix(char16_t c) : letter(c) {}
    void process(processing::MessageMetaData& data) override { data.setModelName(data.modelName() + letter); }
    char16_t letter;
  };
  auto const a = std::make_shared<Suffix>(u'A'), b = std::make_shared<Suffix>(u'B');
  // The loop's list is the sole owner of the X processor, which dies with it. Registering does not
  // keep a processor alive, so no X turns up below.
  for (auto const& processor : {a, std::make_shared<Suffix>(u'X'), b})
    TesselOutput::registerProcessor(processor);
  TesselOutput::error(u"unmarked", u"").dispatch();
  enterUI();
  say(u"marked");
  EXPECT_EQ(text(viewer->records.at(0), u"ModelName"), "");
  // Starting from the model name "m", the newest processor adds B first and then A, which makes
  // "mBA".
  EXPECT_EQ(text(viewer->records.at(1), u"ModelName"), "mBA");
}

TEST_F(Routing, TappedLinesBecomeMessages) {
  StreamMessagingRedirector const output(false), errors(true);
  VXStream::VXOut().write("not UI\n");
  enterUI();
  { StreamMessagingRedirector const inner(false); }
  // A message is complete when a write ends in a newline. "a\nb" and "c\n" therefore make one
  // message with a line break inside, the lone newline makes none, and "shared " waits for more.
  for (auto piece : {"a\nb", "c\n", "\n", "shared "}) VXStream::VXOut().write(piece);
  // Both streams fill the same pending line. The record takes its severity from the tap on the
  // error stream, which completed it.
  VXStream::VXErr().write("line\n");
  MVStreamRedirectionDisabler const disabler;
  VXStream::VXOut().write("direct\n");
  EXPECT_EQ(viewer->take(), (Lines{"a\nbc", "shared line"}));
  EXPECT_EQ(viewer->records.at(1).valueOr(u"Severity", 0), 3);
  EXPECT_EQ(console.takeOutput(), "not UI\ndirect\n");
}

TEST_F(Routing, ATappedLineIsNeitherDoubledNorLost) {
  StreamMessagingRedirector const tap(false);
  enterUI();
  viewer->reaction = refuse;
  EXPECT_THROW(VXStream::VXOut().write("kept\n"), std::runtime_error);
  // This write happens while a line is being delivered. Its "a" must not disturb that line and
  // waits to begin the next one.
  viewer->reaction = [] { VXStream::VXOut().write("a"); };
  VXStream::VXOut().write("!\n");
  EXPECT_EQ(viewer->take(), (Lines{"kept", "kept!"}));

  TSFEAT_MessageViewer->setValue(0);  // so that the command line prints into the tap
  VXStream::VXOut().write("bc\n");
  // The pending "a" and "bc" come out once. If the command line's own print were tapped again, the
  // line would be doubled or go round without end.
  EXPECT_EQ(console.takeOutput(), "abc\n");
}

}  // namespace
}  // namespace diagrouting::intf
