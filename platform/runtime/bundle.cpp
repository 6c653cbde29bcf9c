#include "platform/runtime/bundle.hpp"

#include <algorithm>
#include <exception>
#include <mutex>
#include <utility>

#include "foundation/errors/exception.hpp"
#include "platform/arrays/call_frame.hpp"
#include "platform/foundation/console.hpp"
#include "platform/foundation/shared_library.hpp"
#include "platform/runtime/xfn.hpp"

namespace runtime {

struct LoadedBundle {
  fl::SharedLibrary library;
  decltype(xfnFunction)* entry = nullptr;
  void (*exitHandler)() = nullptr;
  int lockCount = 0;
  int holders = 0;
};

namespace {

using fl::except::HostError;

thread_local LoadedBundle* runningBundle = nullptr;

class Running {
 public:
  explicit Running(LoadedBundle& bundle) : outer_(std::exchange(runningBundle, &bundle)) {}
  ~Running() { runningBundle = outer_; }
  Running(Running const&) = delete;
  Running& operator=(Running const&) = delete;

  static LoadedBundle& bundle() {
    if (!runningBundle) throw HostError("Vexor:bundle:notRunning", "No extension function is running.");
    return *runningBundle;
  }

 private:
  LoadedBundle* outer_;
};

// The bundles that are loaded, with those that only their lock keeps.
class Registry {
 public:
  static Registry& instance() {
    static auto* const registry = new Registry;
    return *registry;
  }

  std::shared_ptr<LoadedBundle> hold(std::string const& file) {
    fl::SharedLibrary library(file);
    auto* const entry = library.find<decltype(xfnFunction)>("xfnFunction");
    if (!entry) throw HostError("Vexor:bundle:noEntry", file + " does not export xfnFunction.");

    std::lock_guard const lock(mutex_);
    auto found = std::find_if(bundles_.begin(), bundles_.end(),
                              [entry](auto const& bundle) { return bundle->entry == entry; });
    if (found == bundles_.end()) {
      found = bundles_.insert(found, std::make_shared<LoadedBundle>(LoadedBundle{std::move(library), entry}));
    }
    ++(*found)->holders;
    return *found;
  }

  // Answers whether nothing keeps the bundle any more.
  bool letGo(std::shared_ptr<LoadedBundle> const& bundle) {
    std::lock_guard const lock(mutex_);
    if (--bundle->holders > 0 || bundle->lockCount > 0) return false;
    std::erase(bundles_, bundle);
    return true;
  }

 private:
  std::mutex mutex_;
  std::vector<std::shared_ptr<LoadedBundle>> bundles_;
};

// The handler's error, if it raised one, in a class whose code does not lie in the bundle.
std::exception_ptr runExitHandler(LoadedBundle& bundle) {
  constexpr char kFailed[] = "Vexor:bundle:exitHandlerFailed";
  try {
    Running const running(bundle);
    matrix::CallFrame const frame;
    if (bundle.exitHandler) bundle.exitHandler();
    return nullptr;
  } catch (fl::except::IMsgIDException const& error) {
    return std::make_exception_ptr(fl::except::Exception<resource_core::BaseMsgID>(error.GetBaseMsgIDObj()));
  } catch (fl::except::IUserException const& error) {
    return std::make_exception_ptr(HostError(error.GetID(), error.what()));
  } catch (std::exception const& error) {
    return std::make_exception_ptr(HostError(kFailed, error.what()));
  } catch (...) {
    return std::make_exception_ptr(HostError(kFailed, "The exit handler threw something unknown."));
  }
}

// The code of an exception that is unwinding or being handled may lie in the bundle, which then stays mapped.
void release(std::shared_ptr<LoadedBundle> bundle, bool unwinding) {
  if (!bundle || !Registry::instance().letGo(bundle)) return;
  std::exception_ptr const error = runExitHandler(*bundle);
  if (unwinding || std::current_exception()) bundle->library.keepResident();
  bundle.reset();
  if (error) std::rethrow_exception(error);
}

}  // namespace

Bundle::Bundle(std::string const& nameOrPath)
    : file_(fl::libraryFile(nameOrPath)), exceptionsAtStart_(std::uncaught_exceptions()) {
  load();
}

Bundle::~Bundle() {
  try {
    release(std::move(loaded_), std::uncaught_exceptions() > exceptionsAtStart_);
  } catch (std::exception const& error) {
    services::io::VXStream::VXErr().write("Error while unloading " + file_ + ": " + error.what() + '\n');
  }
}

void Bundle::load() {
  if (!loaded_) loaded_ = Registry::instance().hold(file_);
}

Outputs Bundle::call(int outputCount, Inputs const& inputs) {
  load();
  Running const running(*loaded_);
  return invoke(loaded_->entry, outputCount, inputs);
}

bool Bundle::isLocked() const { return loaded_ && loaded_->lockCount > 0; }

bool Bundle::unload() {
  if (isLocked()) return false;
  release(std::move(loaded_), false);
  return true;
}

}  // namespace runtime

void xfnAtExit(void (*handler)()) { runtime::Running::bundle().exitHandler = handler; }

void xfnLock() { ++runtime::Running::bundle().lockCount; }

void xfnUnlock() {
  int& count = runtime::Running::bundle().lockCount;
  count = std::max(count - 1, 0);
}
