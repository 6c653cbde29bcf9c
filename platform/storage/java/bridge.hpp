// The host's Java virtual machine, and what every user of JNI needs.
//
// This library also defines the interpreter function "vexor.io.datastore.internal.hadoopLoader", which puts
// the HDFS provider within reach of com.tandrel.util.ClassLoaderBridge. Without Java it does nothing.

#pragma once

#include <jni.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/foundation/export.hpp"

// The environment of the calling thread; null if there is no virtual machine or the thread is not attached.
VX_EXPORT JNIEnv* GetJNIEnvR();

namespace java {

// Starts the process's one virtual machine on this thread, with options such as "-Dname=value". Do it before
// loading the modules that use Java. Throws if it cannot be started.
VX_EXPORT void startVirtualMachine(std::vector<std::string> options = {});

struct LocalRefDeleter {
  void operator()(jobject reference) const { env->DeleteLocalRef(reference); }
  JNIEnv* env;
};

// A thread that was not called from Java never returns to it, so nothing else frees its local references.
template <class Reference>
using LocalRef = std::unique_ptr<std::remove_pointer_t<Reference>, LocalRefDeleter>;

template <class Reference = jobject>
LocalRef<Reference> own(JNIEnv* env, jobject reference) {
  return LocalRef<Reference>(static_cast<Reference>(reference), {env});
}

VX_EXPORT LocalRef<jstring> newString(JNIEnv* env, std::u16string_view text);
VX_EXPORT std::u16string getString(JNIEnv* env, jstring text);

// Clears a pending Java exception, and throws its description as std::runtime_error.
VX_EXPORT void throwIfPending(JNIEnv* env);

}  // namespace java
