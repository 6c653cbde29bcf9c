// Registers storage providers that are Java objects.

#pragma once

#include "platform/storage/java/bridge.hpp"
#include "platform/storage/storage_system.hpp"

namespace storefs::storageutils::javaproviderreg {

struct VX_EXPORT JavaVMInstance {
  // The virtual machine of the thread that loaded this library; null if it had none.
  static JavaVM* const vm_ptr_;

  // The calling thread's environment. A thread that was not attached is attached until the pointer is
  // released.
  static std::shared_ptr<JNIEnv> IntrospectAndGetEnv();

 private:
  static void JNIEnvDeleter_DetachCurrentThread(JNIEnv*) { vm_ptr_->DetachCurrentThread(); }
  static void JNIEnvDeleter_DoNothing(JNIEnv*) {}
};

// Failures are std::runtime_error, and leave no Java exception pending.
class VX_EXPORT JavaProviderConstructor {
 public:
  // The class's name in its dotted form, and the JNI signature of a constructor that needs no arguments.
  JavaProviderConstructor(std::string className, std::string signature)
      : className_(std::move(className)), signature_(std::move(signature)) {}

  // Any thread may call it.
  static std::shared_ptr<foundation::storage::provider::IProvider> CreateProviderFromSharedPtr(
      std::shared_ptr<JavaProviderConstructor> const& constructor);

  java::LocalRef<jclass> findProviderClass(std::shared_ptr<JNIEnv> const& env) const;
  java::LocalRef<jobject> createObject(std::shared_ptr<JNIEnv> const& env) const;

 private:
  void check(JNIEnv& env, char const* complaint) const;

  std::string className_;
  std::string signature_;
};

class JavaProviderRegistrar {
 public:
  explicit JavaProviderRegistrar(std::shared_ptr<JavaProviderConstructor> constructor)
      : constructor_(std::move(constructor)) {}

  void registerAs(foundation::storage::vfs::PluggableStorageSystem const* system, char const* scheme) const;

 private:
  std::shared_ptr<JavaProviderConstructor> constructor_;
};

}  // namespace storefs::storageutils::javaproviderreg
