// Loading a library by name, and a Java provider by the name of its class. Each case has a process of its
// own.

#include <gmock/gmock.h>

#include "storefs/module/safe_library_loader.hpp"
#include "storefs/storageutils/java_provider_registration.hpp"

namespace {

using namespace storefs::storageutils::javaproviderreg;

// "absent" gains the whole prefix, and "libtlabsent" stays since it already begins with it. "libt"
// is only the start of the prefix, so it counts as missing and the result is "libtl" + "libt".
TEST(SafeLibraryLoader, AddsThePrefixOnlyWhenAskedAndMissing) {
  struct Case {
    char const* given;
    bool addPrefix;
    std::string stem;
  };
  for (auto const& [given, addPrefix, stem] :
       {Case{"absent", true, "libtlabsent"}, Case{"libtlabsent", true, "libtlabsent"},
        Case{"libt", true, "libtllibt"}, Case{"absent", false, "absent"}}) {
    builtins::util::SafeLibraryLoader const loader(
        given, [] {}, addPrefix);
    EXPECT_EQ(loader.name(), stem + fl::kSharedLibrarySuffix);
  }
}

void expectFailure(std::string const& className, std::string const& complaint) {
  // The virtual machine owns the environment, so the deleter does nothing.
  std::shared_ptr<JNIEnv> const env(GetJNIEnvR(), [](JNIEnv*) {});
  EXPECT_THAT([&] { JavaProviderConstructor(className, "()V").createObject(env); },
              testing::ThrowsMessage<std::runtime_error>(testing::StrEq(complaint + className)));
  // A Java exception left pending would upset the JNI calls of the next case on this thread, so a
  // failure has to reach C++ with the Java one cleared.
  EXPECT_FALSE(env->ExceptionCheck()) << className;
}

TEST(JavaProviderConstructor, SaysWhichStepFailed) {
  java::startVirtualMachine({"-Xcheck:jni"});
  expectFailure("no.such.Provider", "Could not find Java class: ");
  // Integer has constructors, but none without arguments, so the class is found and the next step
  // fails.
  expectFailure("java.lang.Integer", "Could not find default constructor on Java class: ");
  expectFailure("java.io.InputStream", "Error when constructing class: ");  // it is abstract
}

TEST(JavaProviderConstructor, FindsNoClassWithoutTheBridge) {
  // Object exists in every virtual machine, so its not being found shows that the lookup depends
  // on something from the class path.
  java::startVirtualMachine({"-Xcheck:jni", "-Djava.class.path=/nowhere"});
  expectFailure("java.lang.Object", "Could not find Java class: ");
}

TEST(JavaVMInstance, HasNoEnvironmentWithoutJava) {
  EXPECT_THROW(JavaVMInstance::IntrospectAndGetEnv(), std::runtime_error);
}

}  // namespace
