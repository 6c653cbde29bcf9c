#include <gtest/gtest.h>

#include "platform/engine/msgmanager/manager.hpp"
#include "platform/foundation/shared_library.hpp"
#include "platform/foundation/shutdown.hpp"
#include "platform/runtime/module.hpp"
#include "tests/support/console.hpp"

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
  EXPECT_TRUE(record.getAttrVal(u"UIMode", flag));

  test::ConsoleCapture console;
  record.setAttrVal(u"Message", std::u16string(u"hello"));
  EXPECT_TRUE(manager->pushRecord(record));
  EXPECT_EQ(console.takeOutput(), "hello\n");
  EXPECT_EQ(runtime::Module("libdiagrouting", "diagrouting").descriptor().functionCount, 0u);
}
