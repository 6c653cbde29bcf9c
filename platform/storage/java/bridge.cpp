/*
 * Starts the Java virtual machine and gives native code its environment, strings and errors.
 * startVirtualMachine publishes the machine in one atomic pointer, from which GetJNIEnvR finds the
 * environment of whichever thread calls it. Until then GetJNIEnvR answers null, and hadoopLoader,
 * which is defined as the library is loaded, returns at once. Failures inside Java stay pending in
 * the environment until throwIfPending turns them into C++ exceptions.
 */
#include "platform/storage/java/bridge.hpp"

#include <atomic>
#include <stdexcept>

#include "platform/foundation/i18n.hpp"
#include "platform/foundation/installation.hpp"
#include "platform/foundation/shared_library.hpp"
#include "platform/runtime/interpreter.hpp"

namespace java {
namespace {

std::atomic<JavaVM*> machine = nullptr;

std::string jarPath(char const* name) { return std::string(svVexorRoot()) + "/java/" + name + ".jar"; }

void hadoopLoader(int, qxArray*[], int, qxArray const*[]) {
  JNIEnv* const env = GetJNIEnvR();
  if (!env) return;
  auto const bridge = own<jclass>(env, env->FindClass("com/tandrel/util/ClassLoaderBridge"));
  // JNI allows hardly any call while an exception is pending, so each step is checked before the
  // next uses its result.
  throwIfPending(env);
  jmethodID const addJar = env->GetStaticMethodID(bridge.get(), "addJar", "(Ljava/lang/String;)V");
  throwIfPending(env);
  env->CallStaticVoidMethod(bridge.get(), addJar,
                            newString(env, fl::i18n::to_ustring(jarPath("hdfs"))).get());
  throwIfPending(env);
}

// A program that has brought a loader function of its own keeps it.
[[gnu::constructor]] void defineHadoopLoader() {
  constexpr char kName[] = "vexor.io.datastore.internal.hadoopLoader";
  if (!runtime::findFunction(kName)) runtime::defineFunction(kName, hadoopLoader);
}

}  // namespace

void startVirtualMachine(std::vector<std::string> options) {
  // The machine is never destroyed, so the file in which it would share its counters would stay behind among
  // the temporary files when the process ends; they are kept in its own memory instead.
  options.insert(options.begin(), {"-Djava.class.path=" + jarPath("bridge"), "-XX:+PerfDisableSharedMem"});
  std::vector<JavaVMOption> list;
  list.reserve(options.size());
  // The list only points into the strings, so options must not change between here and the start
  // of the machine.
  for (std::string& option : options) list.push_back({option.data(), nullptr});
  // JNI_FALSE makes an unrecognized option fail the start instead of being ignored.
  JavaVMInitArgs arguments{JNI_VERSION_1_2, static_cast<jint>(list.size()), list.data(), JNI_FALSE};

  fl::SharedLibrary library(VX_JVM_LIBRARY);
  // The machine goes on running after this function returns, so its code must stay loaded when the
  // local object is gone.
  library.keepResident();
  JavaVM* started = nullptr;
  void* env = nullptr;
  jint const status =
      library.find<decltype(JNI_CreateJavaVM)>("JNI_CreateJavaVM")(&started, &env, &arguments);
  if (status != JNI_OK)
    throw std::runtime_error("Java did not start (status " + std::to_string(status) + ").");
  machine = started;
}

LocalRef<jstring> newString(JNIEnv* env, std::u16string_view text) {
  auto string = own<jstring>(
      env, env->NewString(reinterpret_cast<jchar const*>(text.data()), static_cast<jsize>(text.size())));
  throwIfPending(env);
  return string;
}

std::u16string getString(JNIEnv* env, jstring text) {
  jsize const length = env->GetStringLength(text);
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  // Copies the UTF-16 units straight into the result, so there is no Java buffer to release
  // afterwards.
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  return units;
}

void throwIfPending(JNIEnv* env) {
  if (!env->ExceptionCheck()) return;
  auto const error = own(env, env->ExceptionOccurred());
  // Must come before the calls below, which JNI does not allow while the exception is pending.
  env->ExceptionClear();
  auto const errorClass = own<jclass>(env, env->GetObjectClass(error.get()));
  jmethodID const toString = env->GetMethodID(errorClass.get(), "toString", "()Ljava/lang/String;");
  auto const text = own<jstring>(env, env->CallObjectMethod(error.get(), toString));
  // toString may itself throw. Its exception is dropped, the text is null, and the fixed message
  // is used.
  env->ExceptionClear();
  throw std::runtime_error(text ? fl::i18n::to_string(getString(env, text.get()))
                                : "Java threw an exception.");
}

}  // namespace java

JNIEnv* GetJNIEnvR() {
  JavaVM* const machine = java::machine;
  void* env = nullptr;
  // GetEnv does not attach a thread; for a detached one it fails, and the answer is null.
  return machine && machine->GetEnv(&env, JNI_VERSION_1_2) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}
