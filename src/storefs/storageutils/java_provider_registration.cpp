/*
 * Builds storage providers out of Java objects from whichever thread asks for one. Registration
 * only stores a callback; when the storage system calls it, the thread gets a JNI environment, the
 * class is found and constructed, and the object is wrapped as a provider. Every step relies on
 * the virtual machine pointer captured when the library was loaded.
 */
#include "storefs/storageutils/java_provider_registration.hpp"

#include "platform/storage/java/java_provider.hpp"

namespace storefs::storageutils::javaproviderreg {
namespace {

JavaVM* captureVirtualMachine() {
  JavaVM* machine = nullptr;
  if (JNIEnv* const env = GetJNIEnvR()) env->GetJavaVM(&machine);
  return machine;
}

}  // namespace

JavaVM* const JavaVMInstance::vm_ptr_ = captureVirtualMachine();

std::shared_ptr<JNIEnv> JavaVMInstance::IntrospectAndGetEnv() {
  void* env = nullptr;
  // Without a machine the status is JNI_ERR, which skips both branches and reaches the throw. The
  // pointer is therefore not null where the second branch uses it.
  jint const status = vm_ptr_ ? vm_ptr_->GetEnv(&env, JNI_VERSION_1_2) : JNI_ERR;
  // This thread was attached by someone else, so releasing the pointer must not detach it.
  if (status == JNI_OK) return {static_cast<JNIEnv*>(env), JNIEnvDeleter_DoNothing};
  // A daemon thread does not hold up the shutdown of the virtual machine.
  if (status == JNI_EDETACHED && vm_ptr_->AttachCurrentThreadAsDaemon(&env, nullptr) == JNI_OK) {
    return {static_cast<JNIEnv*>(env), JNIEnvDeleter_DetachCurrentThread};
  }
  throw std::runtime_error("Could not attach to the Java virtual machine.");
}

void JavaProviderConstructor::check(JNIEnv& env, char const* complaint) const {
  if (!env.ExceptionCheck()) return;
  // The exception is cleared before the throw because most JNI functions must not be called while
  // one is pending, and cleanup during unwinding may call some.
  env.ExceptionClear();
  throw std::runtime_error(complaint + className_);
}

java::LocalRef<jclass> JavaProviderConstructor::findProviderClass(std::shared_ptr<JNIEnv> const& env) const {
  constexpr char kNotFound[] = "Could not find Java class: ";
  // FindClass takes the name with slashes, and only the bridge is found this way. The provider's
  // dotted name goes to the bridge's own findClass method.
  auto const bridge = java::own<jclass>(env.get(), env->FindClass("com/tandrel/util/ClassLoaderBridge"));
  check(*env, kNotFound);
  jmethodID const findClass =
      env->GetStaticMethodID(bridge.get(), "findClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  check(*env, kNotFound);
  auto const name = java::own<jstring>(env.get(), env->NewStringUTF(className_.c_str()));
  check(*env, kNotFound);
  auto found = java::own<jclass>(env.get(), env->CallStaticObjectMethod(bridge.get(), findClass, name.get()));
  check(*env, kNotFound);
  return found;
}

java::LocalRef<jobject> JavaProviderConstructor::createObject(std::shared_ptr<JNIEnv> const& env) const {
  auto const providerClass = findProviderClass(env);
  jmethodID const constructor = env->GetMethodID(providerClass.get(), "<init>", signature_.c_str());
  check(*env, "Could not find default constructor on Java class: ");
  auto object = java::own(env.get(), env->NewObject(providerClass.get(), constructor));
  check(*env, "Error when constructing class: ");
  return object;
}

std::shared_ptr<foundation::storage::provider::IProvider>
JavaProviderConstructor::CreateProviderFromSharedPtr(
    std::shared_ptr<JavaProviderConstructor> const& constructor) {
  // Declared before the object so that it is destroyed after it: the local reference must be
  // released while the thread is still attached.
  auto const env = JavaVMInstance::IntrospectAndGetEnv();
  auto const object = constructor->createObject(env);
  return storage::javaprovider::buildProvider(JavaVMInstance::vm_ptr_, object.get());
}

void JavaProviderRegistrar::registerAs(foundation::storage::vfs::PluggableStorageSystem const* system,
                                       char const* scheme) const {
  // The callback holds its own shared pointer, so the constructor data outlives the registrar,
  // which may be a temporary local.
  system->registerPhysicalProvider(scheme, [constructor = constructor_] {
    return JavaProviderConstructor::CreateProviderFromSharedPtr(constructor);
  });
}

}  // namespace storefs::storageutils::javaproviderreg
