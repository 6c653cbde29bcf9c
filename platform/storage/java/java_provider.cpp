/*
 * Serves files by calling methods of a Java object. The constructor looks up the methods once and
 * keeps a global reference to the object; later calls attach the thread if need be, pass the path
 * as a Java string and turn a Java exception into a C++ one. An open file has no state on the Java
 * side: its Reader goes back to the provider with the same IRI for every size and read.
 */
#include "platform/storage/java/java_provider.hpp"

namespace storage::javaprovider {
namespace {

using namespace foundation::storage::provider;
using foundation::storage::vfs::AbsoluteIRI;
using java::newString;
using java::own;
using java::throwIfPending;

// Keeps the thread attached for as long as it lives.
class Attachment {
 public:
  // Only a thread that was detached is attached here, and only then does the destructor detach it.
  // A thread that Java called, or one inside an outer Attachment, thus keeps its environment. A
  // daemon thread does not hold up the end of the machine.
  explicit Attachment(JavaVM* machine) : machine_(machine) {
    attachedHere_ = machine->GetEnv(&env_, JNI_VERSION_1_2) == JNI_EDETACHED &&
                    machine->AttachCurrentThreadAsDaemon(&env_, nullptr) == JNI_OK;
  }
  ~Attachment() {
    if (attachedHere_) machine_->DetachCurrentThread();
  }
  // A copy would detach the thread a second time.
  Attachment(Attachment const&) = delete;
  Attachment& operator=(Attachment const&) = delete;

  explicit operator bool() const { return env_ != nullptr; }

  JNIEnv* env() const {
    if (!env_) throw std::runtime_error("The thread cannot be attached to the Java virtual machine.");
    return static_cast<JNIEnv*>(env_);
  }

 private:
  JavaVM* machine_;
  void* env_ = nullptr;
  bool attachedHere_;
};

class JavaProvider : public IProvider {
 public:
  JavaProvider(JavaVM* machine, jobject object) : machine_(machine) {
    // Stands before the local references here and in the other methods: locals are destroyed in
    // reverse order, and the references need an attached thread to be deleted.
    Attachment const thread(machine_);
    JNIEnv* const env = thread.env();
    auto const objectClass = own<jclass>(env, env->GetObjectClass(object));
    auto const method = [&](char const* name, char const* signature) {
      // An object without the method leaves an exception pending, so an unsuitable one fails at
      // construction, not at first use.
      jmethodID const id = env->GetMethodID(objectClass.get(), name, signature);
      throwIfPending(env);
      return id;
    };
    stat_ = method("stat", "(Ljava/lang/String;)J");
    list_ = method("list", "(Ljava/lang/String;)[Ljava/lang/String;");
    read_ = method("read", "(Ljava/lang/String;JI)[B");
    // The caller's reference may be local to its thread and call; a global one works on any
    // thread. It is taken last because the destructor does not run if the constructor throws.
    object_ = env->NewGlobalRef(object);
    if (!object_) throw std::bad_alloc();
  }

  ~JavaProvider() override {
    // Tests the attachment first, as env() would throw, and an exception leaving a destructor ends
    // the process.
    if (Attachment const thread(machine_); thread) thread.env()->DeleteGlobalRef(object_);
  }
  JavaProvider(JavaProvider const&) = delete;
  JavaProvider& operator=(JavaProvider const&) = delete;

  Status stat(AbsoluteIRI const& location) override {
    constexpr jlong kFolder = -2;
    Attachment const thread(machine_);
    JNIEnv* const env = thread.env();
    jlong const answer = env->CallLongMethod(object_, stat_, newString(env, location.getPath()).get());
    throwIfPending(env);
    // 1234 means a file of 1234 bytes and -2 a folder; any other negative number counts as
    // nothing.
    if (answer >= 0) return {Kind::kFile, static_cast<std::uint64_t>(answer)};
    return {answer == kFolder ? Kind::kFolder : Kind::kNothing, 0};
  }

  std::vector<Entry> list(AbsoluteIRI const& folder) override {
    Attachment const thread(machine_);
    JNIEnv* const env = thread.env();
    auto const names =
        own<jobjectArray>(env, env->CallObjectMethod(object_, list_, newString(env, folder.getPath()).get()));
    throwIfPending(env);

    std::vector<Entry> entries;
    for (jsize i = 0, count = env->GetArrayLength(names.get()); i < count; ++i) {
      // Each element's reference is freed within its turn of the loop, so a large folder does not
      // pile them up.
      std::u16string name =
          java::getString(env, own<jstring>(env, env->GetObjectArrayElement(names.get(), i)).get());
      // "logs/" becomes the folder "logs".
      bool const isFolder = name.ends_with(u'/');
      if (isFolder) name.pop_back();
      entries.push_back({std::move(name), isFolder});
    }
    return entries;
  }

  std::unique_ptr<IReader> open(AbsoluteIRI const& file) override {
    read(file, 0, {});  // fails if the file cannot be read
    return std::make_unique<Reader>(*this, file);
  }

 private:
  class Reader : public IReader {
   public:
    Reader(JavaProvider& provider, AbsoluteIRI file) : provider_(provider), file_(std::move(file)) {}
    // Asks Java anew each time, so the size follows a file that changes.
    std::uint64_t size() override { return provider_.stat(file_).size; }
    std::size_t read(std::uint64_t offset, std::span<char> bytes) override {
      return provider_.read(file_, offset, bytes);
    }

   private:
    JavaProvider& provider_;
    AbsoluteIRI file_;
  };

  std::size_t read(AbsoluteIRI const& file, std::uint64_t offset, std::span<char> bytes) {
    Attachment const thread(machine_);
    JNIEnv* const env = thread.env();
    auto const wanted = static_cast<jint>(bytes.size());
    auto const array =
        own<jbyteArray>(env, env->CallObjectMethod(object_, read_, newString(env, file.getPath()).get(),
                                                   static_cast<jlong>(offset), wanted));
    throwIfPending(env);
    // Java may return more than was asked for; the minimum keeps the copy within the caller's
    // span. With 10 wanted, an array of 4 gives 4 and one of 12 gives 10.
    jsize const count = std::min(env->GetArrayLength(array.get()), wanted);
    if (count > 0) env->GetByteArrayRegion(array.get(), 0, count, reinterpret_cast<jbyte*>(bytes.data()));
    return static_cast<std::size_t>(count);
  }

  JavaVM* machine_;
  jobject object_;
  jmethodID stat_;
  jmethodID list_;
  jmethodID read_;
};

}  // namespace

std::unique_ptr<IProvider> buildProvider(JavaVM* machine, jobject object) {
  return std::make_unique<JavaProvider>(machine, object);
}

}  // namespace storage::javaprovider
