// Each case has a process, and so a virtual machine, of its own.

#include <gmock/gmock.h>

#include <thread>

#include "platform/storage/java/bridge.hpp"
#include "tests/storefs/support.hpp"

namespace {

using test::Channel;
using test::lookUp;
using testing::ElementsAre;

constexpr char kLoader[] = "vexor.io.datastore.internal.hadoopLoader";

// -Xcheck:jni reports misuse on the standard output.
class Hdfs : public testing::Test {
 protected:
  // secret lies beside root, not under it, for the lookup that tries to climb out. Capturing
  // starts before any virtual machine does, so the destructor also sees what is printed at its
  // start.
  Hdfs() {
    folder.write("root/data/b c.csv", "é,1\r\nü,2");
    folder.write("root/data/a.csv", std::string(200'000, 'x'));
    folder.write("secret", "");
    testing::internal::CaptureStdout();
  }
  ~Hdfs() override { EXPECT_EQ(testing::internal::GetCapturedStdout(), ""); }

  // Called by the tests and not by the constructor, since one of them starts the machine without
  // the root property.
  void startJava() const {
    java::startVirtualMachine({"-Xcheck:jni", "-Dvexor.hdfs.root=" + folder / "root"});
  }

  test::TempFolder const folder;
};

TEST_F(Hdfs, ListsAndReadsThroughJava) {
  startJava();
  auto const found = test::builtin("pathLookupNative", 2, {matrix::text("HDFS://cluster/da*")});
  EXPECT_THAT(test::texts(found[0]),
              ElementsAre("HDFS://cluster/data/a.csv", "HDFS://cluster/data/b%20c.csv"));
  // b c.csv has 10 bytes: 6 in its first line, as é takes two, and 4 in the second.
  EXPECT_THAT(test::values(found[1]), ElementsAre(200'000, 10));
  EXPECT_ERROR_ID(lookUp("hdfs://cluster/none"), "Vexor:datastoreio:pathlookup:fileNotFound");
  EXPECT_ERROR_ID(lookUp("hdfs://cluster/../secret"), "Vexor:datastoreio:pathlookup:filesystemError");

  Channel const lines(std::string("hdfs://cluster/data/b%20c.csv"));
  lines.open();
  EXPECT_EQ(lines.readUpTo("\r\n"), Channel::Piece("é,1\r\n", 6));
  Channel const large(std::string("hdfs://cluster/data/a.csv"));
  large.open();
  large.seek(50'000);
  EXPECT_EQ(large.read(1e6).second, 150'000);
}

TEST_F(Hdfs, AnotherThreadIsAttachedOnlyForTheCall) {
  startJava();
  // Registers the provider, but fails before anything needs it.
  EXPECT_ERROR_ID(
      test::builtin("pathLookupNative", 1, {test::cell({matrix::text("/none"), matrix::text("hdfs:/")})}),
      "Vexor:datastoreio:pathlookup:fileNotFound");
  std::jthread([] {
    EXPECT_THAT(lookUp("hdfs://cluster/data/a.*"), ElementsAre("hdfs://cluster/data/a.csv"));
    // The lookup has left this thread detached from the virtual machine, while the main thread
    // stays attached.
    EXPECT_EQ(GetJNIEnvR(), nullptr);
  }).join();
  EXPECT_NE(GetJNIEnvR(), nullptr);
}

TEST_F(Hdfs, TheLoaderRunsUntilItHasSucceeded) {
  startJava();
  int runs = 0;
  // Found before the replacement takes the name, or counting would call itself.
  runtime::Function const loader = runtime::findFunction(kLoader);
  runtime::ScopedFunction const counting(kLoader, [&](auto... arguments) {
    if (++runs == 1) throw fl::except::HostError("test:loader", "Not yet.");
    loader(arguments...);
  });
  EXPECT_ERROR_ID(lookUp("hdfs:/data"), "test:loader");
  lookUp("hdfs:/data");
  lookUp("hdfs:/data");
  // The first run throws and does not count as done, the second lookup runs the real loader, and
  // the third needs no run.
  EXPECT_EQ(runs, 2);
}

TEST_F(Hdfs, AMissingClassLeavesNoJavaExceptionPending) {
  startJava();
  runtime::ScopedFunction const idle(kLoader, [](auto...) {});
  EXPECT_ERROR_ID(lookUp("hdfs:/data"), "Vexor:datastoreio:pathlookup:filesystemError");
  // An exception left pending would disturb the next JNI calls on this thread.
  EXPECT_FALSE(GetJNIEnvR()->ExceptionCheck());
}

TEST_F(Hdfs, AThrowingConstructorLeavesNoJavaExceptionPending) {
  // No vexor.hdfs.root is given here, unlike in startJava.
  java::startVirtualMachine({"-Xcheck:jni"});
  EXPECT_ERROR_ID(lookUp("hdfs:/data"), "Vexor:datastoreio:pathlookup:filesystemError");
  EXPECT_FALSE(GetJNIEnvR()->ExceptionCheck());
}

TEST_F(Hdfs, CannotBeRegisteredAfterTermination) {
  startJava();
  // Uses a local path alone, so no lookup has asked for HDFS by the time the module is terminated.
  lookUp(folder / "secret");
  { runtime::Module const storefs("libstorefs", "libstorefs"); }  // unloading it terminates it
  EXPECT_ERROR_ID(lookUp("hdfs:/data"), "Vexor:datastoreio:filesystem:hdfsProviderFailure");
}

}  // namespace
