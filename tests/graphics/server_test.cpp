/*
 * Drives the module's Qt canvas from both ends and checks what reaches a scene. The fixture loads
 * the module, fetches the client and ties a canvas to a scene that logs its calls as text. Input
 * goes in through the canvas's server, its peer or real Qt events; the tests then compare the log,
 * the last mouse record or grabbed pixels.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScreen>
#include <array>

#include "platform/arrays/matrix.hpp"
#include "platform/graphics/scenegraphics/canvas_widget.hpp"
#include "platform/graphics/scenegraphics/registration.hpp"
#include "platform/graphics/scenegraphics/scene.hpp"
#include "platform/objects/object_arrays.hpp"
#include "platform/runtime/module.hpp"
#include "tests/support/errors.hpp"

namespace {

using namespace gui_objects;
using GLServices::SceneGraphicsClient;
using testing::ElementsAre;
using Type = UI_EventRecord::Type;

// A red square (7) under a blue triangle (9). It keeps what it is told.
struct ListeningScene : sg::Scene {
  // Where the shapes overlap the later one wins: (40, 40) lies in both, and the tests expect blue
  // and cookie 9 there.
  ListeningScene() {
    shapes = {{.topology = renderer::kQuads,
               .points = {{10, 10}, {50, 10}, {50, 50}, {10, 50}},
               .color = {255, 0, 0},
               .cookie = 7},
              {.points = {{30, 30}, {70, 30}, {30, 70}}, .color = {0, 0, 255}, .cookie = 9}};
  }

  // Flags are logged as 0 or 1, so display(4, false) becomes "display 4 0".
  void note(std::string text, std::initializer_list<long long> values = {}) {
    for (long long value : values) text += ' ' + std::to_string(value);
    calls.push_back(text);
  }
  void display(int view, bool flag) override { note("display", {view, flag}); }
  void restart(int view, bool flag) override { note("restart", {view, flag}); }
  void enter(long long item) override { note("enter", {item}); }
  void exit(long long item) override { note("exit", {item}); }
  void setRenderMode(int mode) override { note("mode", {mode}); }
  void expose() override { note("expose"); }
  void setEnterExitEnabled(bool enabled) override { note("hover", {enabled}); }
  void textLogicalBoundsCallback() override { note("bounds"); }
  // Stores the record without a note, so the expected call lists leave it out.
  void handleMouseEvent(UI_EventRecord const& event) override { last = event; }
  void hit(HitTestResult const& result, UI_EventRecord const& event) override {
    note("hit", {event.x, std::ssize(result.hits), result.hits.empty() ? 0 : result.hits[0].cookie});
  }
  // The override neither runs nor deletes the command; the forward to the base is what leads to
  // "ran deleted " in the log.
  void executeCommand(int id, sg::Command* command) override {
    note("command", {id});
    Scene::executeCommand(id, command);
  }

  std::vector<std::string> calls;
  UI_EventRecord last;
};

// Reports its run and its deletion in a string it refers to, so that string has to outlive the
// command.
struct LoggingCommand : sg::Command {
  explicit LoggingCommand(std::string& log) : log(log) {}
  ~LoggingCommand() override { log += "deleted "; }
  void execute() override { log += "ran "; }
  std::string& log;
};

// The global position is the local one moved by (100, 200), so a mix-up of the two shows: (20, 21)
// gives (120, 221).
QMouseEvent mouse(QEvent::Type type, int x, int y, Qt::MouseButton button = Qt::NoButton,
                  Qt::KeyboardModifiers modifiers = {}) {
  return {type, QPointF(x, y), QPointF(x + 100, y + 200), button, button, modifiers};
}

// Takes a copy because sendEvent needs a mutable event. Delivery is synchronous, so the scene can
// be read at once.
void send(QWidget& widget, QMouseEvent event) { QCoreApplication::sendEvent(&widget, &event); }

// Member order matters: the module is loaded before the client is fetched, and the canvas, built
// last, is destroyed ahead of its scene and the module.
class Server : public testing::Test {
 protected:
  runtime::Module const module{"libstudiodraw", "studiodraw"};
  SceneGraphicsClient* client = SceneGraphicsClient::get();
  ListeningScene scene;
  sg::CanvasWidget canvas{scene};
};

TEST_F(Server, ModuleHasItsEntriesAndReplacesItsService) {
  EXPECT_EQ(module.descriptor().functionCount, 1u);
  EXPECT_EQ(module.descriptor().functions[0], module.library().find<void()>("init_studiodraw"));
  EXPECT_NE(sg::GetFontFactory(), nullptr);

  module.library().find<void()>("VXInitialize_studiodraw")();
  // Initialising again must give a new client and still leave one map entry, so the old one is
  // replaced. The old pointer is compared, not used.
  EXPECT_NE(SceneGraphicsClient::get(), client);
  EXPECT_EQ(GLServices::GLServiceBase::g_serviceMap.size(), 1u);

  auto* const terminate = module.library().find<bool()>("VXTerminate_studiodraw");
  EXPECT_FALSE(terminate());
  EXPECT_TRUE(terminate());

  // From here on no client is installed, so a new canvas must fail with the error; the fixture's
  // own was built earlier.
  GLServices::GLServiceBase::g_serviceMap.clear();
  SceneGraphicsClient::install(nullptr);
  EXPECT_TRUE(GLServices::GLServiceBase::g_serviceMap.empty());
  EXPECT_ERROR_ID(sg::CanvasWidget{scene}, "Vexor:graphics:noClient");
}

TEST_F(Server, OwnsAViewerObject) {
  auto const array = matrix::adopt(client->getViewerInterfaceForServer(&canvas.server()));
  ASSERT_TRUE(qxIsScalar(array.get()));
  // Held so that the object can still be asked for its state once the server has given it up.
  vcos::COSInterfacePtr const viewer = vcos::omGetArrayElement(array.get(), 0);
  EXPECT_EQ(viewer.get(), canvas.server().getViewerInstance());
  EXPECT_EQ(viewer->className(), "graphics.primitive.canvas.QtCanvas");

  canvas.server().destroyViewerInstance();
  EXPECT_TRUE(viewer->isDestroyed());
  EXPECT_EQ(client->getViewerInterfaceForServer(&canvas.server()), nullptr);
  EXPECT_EQ(client->getViewerInterfaceForServer(nullptr), nullptr);

  auto* const second = client->createSceneServer();
  vcos::COSInterfacePtr const secondViewer = second->getViewerInstance();
  client->destroySceneServer(second);
  client->destroySceneServer(nullptr);
  EXPECT_TRUE(secondViewer->isDestroyed());
  EXPECT_TRUE(client->isValidItem(-1));
  EXPECT_FALSE(client->isValidItem(0));
}

TEST_F(Server, PaintsTheWidgetOverItsBackground) {
  canvas.resize(120, 80);
  canvas.setPalette(QPalette(Qt::green, Qt::green));
  // U+2588 is a solid block, so one pixel proves the label: (97, 32) is 7 right of and 8 above its
  // position.
  scene.labels = {{.lines = {u"\u2588"}, .position = {90, 40}, .size = 18}};
  QImage const opaque = canvas.grab().toImage();
  EXPECT_EQ(opaque.pixel(20, 20), qRgb(255, 0, 0));
  EXPECT_EQ(opaque.pixel(40, 40), qRgb(0, 0, 255));
  EXPECT_EQ(opaque.pixel(97, 32), qRgb(0, 0, 0));
  EXPECT_EQ(opaque.pixel(119, 79), qRgb(255, 255, 255));

  // With alpha 0 the palette's green shows through in the corner that was white before.
  scene.background[3] = 0;
  EXPECT_EQ(canvas.grab().toImage().pixel(119, 79), qRgb(0, 255, 0));
}

TEST_F(Server, TranslatesMouseEvents) {
  // Modifier values add up: Shift gives 2, Shift with Alt 6. Left, middle and right are buttons 1,
  // 2 and 3, and the back button becomes 0. The move is built by hand because it has no changed
  // button while the left one is held.
  std::pair<QMouseEvent, UI_EventRecord> const cases[] = {
      {mouse(QEvent::MouseButtonPress, 20, 21, Qt::LeftButton, Qt::ControlModifier | Qt::MetaModifier),
       {Type::kButtonDown, 1, 20, 21, 1, false, 120, 221}},
      {mouse(QEvent::MouseButtonDblClick, 40, 41, Qt::RightButton, Qt::ShiftModifier | Qt::AltModifier),
       {Type::kButtonDown, 3, 40, 41, 6, true, 140, 241}},
      {mouse(QEvent::MouseButtonRelease, 65, 66, Qt::MiddleButton),
       {Type::kButtonUp, 2, 65, 66, 0, false, 165, 266}},
      {mouse(QEvent::MouseButtonPress, 1, 2, Qt::BackButton),
       {Type::kButtonDown, 0, 1, 2, 0, false, 101, 202}},
      {{QEvent::MouseMove, QPointF(3, 4), QPointF(5, 6), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier},
       {Type::kButtonMotion, 0, 3, 4, 2, false, 5, 6}}};
  for (auto const& [event, record] : cases) {
    send(canvas, event);
    EXPECT_EQ(scene.last, record);
  }
  // Four hits for five events: the move makes none. (65, 66) is outside both shapes, hence no hits
  // and cookie 0.
  EXPECT_THAT(scene.calls, ElementsAre("hit 20 1 7", "hit 40 1 9", "hit 65 0 0", "hit 1 0 0"));

  // Goes straight to the server, as Qt picks the event class by type and would take this for a
  // QWheelEvent. The default record must overwrite the one left by the move.
  canvas.server().handleMouseEvent(mouse(QEvent::Wheel, 5, 5, Qt::LeftButton));
  EXPECT_EQ(scene.last, UI_EventRecord{});
}

TEST_F(Server, PassesCallsAndSignalsToTheScene) {
  std::string log;
  canvas.server().doDisplay(4);
  canvas.server().doRestart(5, true);
  canvas.peer().peerSetRenderMode(2);
  canvas.peer().peerCauseExpose();
  canvas.peer().peerGetTextLogicalBoundsRequest();
  canvas.peer().peerSendCommand(11, new LoggingCommand(log));
  canvas.peer().peerSetEnterExitEnabled(true);
  // 15 enters the square, 16 stays in it and adds nothing, 40 passes to the triangle on top, and
  // 75 leaves both.
  for (int position : {15, 16, 40, 75}) send(canvas, mouse(QEvent::MouseMove, position, position));
  EXPECT_THAT(scene.calls, ElementsAre("display 4 0", "restart 5 1", "mode 2", "expose", "bounds",
                                       "command 11", "hover 1", "enter 7", "exit 7", "enter 9", "exit 9"));
  EXPECT_EQ(log, "ran deleted ");

  std::array<int, 3> screen;
  // An extra receiver answers -1, yet the width must remain that of the canvas's screen.
  canvas.peer().screenWidthRequest.connect([] { return -1; });
  canvas.peer().peerGetScreenInfo(screen.data());
  EXPECT_THAT(screen, ElementsAre(canvas.screen()->size().width(), canvas.screen()->size().height(), 96));
}

TEST_F(Server, SwitchingHoverKeepsEntersAndExitsPaired) {
  // The second switch-on must not repeat the enter, and switching off must send the pending exit
  // before "hover 0"; the move after that adds nothing.
  for (bool enabled : {true, true, false}) {
    canvas.peer().peerSetEnterExitEnabled(enabled);
    send(canvas, mouse(QEvent::MouseMove, 15, 15));
  }
  EXPECT_THAT(scene.calls, ElementsAre("hover 1", "enter 7", "hover 1", "exit 7", "hover 0"));
}

TEST_F(Server, WithoutProxyOrReceiversDoesNothingAndLosesNoCommand) {
  sg::PeerCapture const capture;
  std::unique_ptr<GLServices::SceneGraphicsSceneServer> const server(client->createSceneServer());
  server->doPaint(&canvas, true);
  server->doReshape(0, 0, 1, 1);
  server->doHit(7, mouse(QEvent::MouseButtonPress, 20, 20));
  EXPECT_EQ(server->doHitTest(20, 20), 0);

  // Starts at 1, so the zeros must have been written by the call.
  std::array screen{1, 1, 1};
  capture.peer()->peerGetScreenInfo(screen.data());
  EXPECT_THAT(screen, ElementsAre(0, 0, 0));

  std::string log;
  server->executeCommand(1, nullptr);
  // Three commands are dropped by three routes, and each must be deleted without running;
  // disposeCommand also sets the caller's pointer to null.
  server->executeCommand(1, new LoggingCommand(log));
  capture.peer()->peerSendCommand(2, new LoggingCommand(log));
  sg::Command* command = new LoggingCommand(log);
  client->disposeCommand(command);
  EXPECT_EQ(command, nullptr);
  EXPECT_EQ(log, "deleted deleted deleted ");
}

TEST_F(Server, HitsPointsAndLinesWithinTheirSize) {
  scene.shapes = {
      {.topology = renderer::kPoints, .points = {{10, 10}}, .size = 5, .cookie = 1},
      {.topology = renderer::kLineStrip, .points = {{20, 0}, {20, 20}, {40, 20}}, .size = 4, .cookie = 2}};
  // The values fit a reach of half the size on each axis, measured from pixel centres. For size 5
  // at (10, 10), x = 12.5 is 2.5 away and hits, 13.5 is 3.5 away and misses.
  for (auto const& [x, y, item] : {std::array{12, 7, 1}, {13, 7, 0}, {30, 21, 2}, {30, 22, 0}})
    EXPECT_EQ(canvas.server().doHitTest(x, y), item) << x << ", " << y;
}

}  // namespace
