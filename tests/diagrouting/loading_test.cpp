/*
 * Checks the order in which registered objects are shut down, and then that loading the routing
 * library has lasting effects. Loading is what makes the main message manager available, and it
 * remains so after the handle is closed and after a shutdown. The second test needs a process in
 * which nothing has loaded the library before.
 */
#include <gtest/gtest.h>

#include "platform/engine/msgmanager/manager.hpp"
#include "platform/foundation/shared_library.hpp"
#include "platform/foundation/shutdown.hpp"
#include "platform/runtime/module.hpp"
#include "tests/support/console.hpp"

TEST(Shutdown, OneObjectThatIsNotReadyStopsIt) {
  struct Object : ShutdownObject {
    Object(char const* name, bool isReady, std::string& log)
        : ShutdownObject(name), ready(isReady), calls(log) {}
    bool isOkToExit() override { return ready; }
    void preTerminate() override { calls += "pre " + name() + ", "; }
    void terminate() override { calls += "end " + name() + ", "; }
    bool ready;
    std::string& calls;
  };
  std::string calls;
  ShutdownRegistry::RegisterObject(std::make_unique<Object>("a", false, calls));
  ShutdownRegistry::RegisterObject(std::make_unique<Object>("b", true, calls));
  // Every object is asked before any is told: the refusal of a leaves no call in the log, not even
  // for b.
  EXPECT_FALSE(ShutdownRegistry::Shutdown());
  // Takes the place of the first a, which would otherwise still refuse. All preTerminate calls
  // come before the first terminate.
  ShutdownRegistry::RegisterObject(std::make_unique<Object>("a", true, calls));
  EXPECT_TRUE(ShutdownRegistry::Shutdown());
  EXPECT_EQ(calls, "pre a, pre b, end a, end b, ");
  // The objects refer to the local string, so none may stay registered after the test.
  for (char const* const name : {"a", "b"}) ShutdownRegistry::UnregisterObject(name);
}

TEST(Loading, StartsTheRoutingForGood) {
  using tsmsgmgr::message_manager::MessageManagerUC;
  ASSERT_FALSE(MessageManagerUC::getInstance(u"MainManager"));
  { fl::SharedLibrary const closedAgain(fl::libraryFile("libdiagrouting")); }
  EXPECT_TRUE(ShutdownRegistry::IsRegistered("diagrouting_shutdown_object"));
  EXPECT_TRUE(ShutdownRegistry::Shutdown());

  auto const manager = MessageManagerUC::getInstance(u"MainManager");
  auto record = manager->getRecord();
  for (auto name : {u"UIOrigin", u"severity", u"FileName", u""}) EXPECT_FALSE(record.setAttrVal(name, 1));
  bool flag = false;
  EXPECT_FALSE(record.getAttrVal(u"Severity", flag));
  // The same variable is accepted here, so the refusal above depends on the attribute and not on
  // reading a bool.
  EXPECT_TRUE(record.getAttrVal(u"UIMode", flag));

  test::ConsoleCapture console;
  record.setAttrVal(u"Message", std::u16string(u"hello"));
  EXPECT_TRUE(manager->pushRecord(record));
  EXPECT_EQ(console.takeOutput(), "hello\n");
  // The library registers no functions of its own; loading it matters for what it sets up.
  EXPECT_EQ(runtime::Module("libdiagrouting", "diagrouting").descriptor().functionCount, 0u);
}
