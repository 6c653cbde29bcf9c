#include "media/video/qtkit/invoker.hpp"

#include <boost/thread/condition_variable.hpp>
#include <boost/thread/thread_only.hpp>
#include <exception>
#include <utility>

#include "platform/foundation/shared_library.hpp"
#include "platform/media/video/qtkit/objects.hpp"
#include "platform/media/video/reader/exceptions.hpp"
#include "platform/runtime/vrt/main_thread.hpp"

namespace qtkitplugin {
namespace {

using multimedia::reader::plugin::Exception;
using multimedia::reader::plugin::UnexpectedException;
using Lock = boost::unique_lock<boost::mutex>;

// Unwinds a functor whose caller has gone.
struct Abandoned {};

// The main thread is still in this library's code for a moment after it has woken the caller, and after a
// time-out for any length of time. So once it has been given work, the library must not be unloaded.
void keepPluginLoaded() {
  [[maybe_unused]] static bool const kept = [] {
    fl::SharedLibrary(utModuleNameFromAddress(reinterpret_cast<void const*>(&keepPluginLoaded)))
        .keepResident();
    return true;
  }();
}

}  // namespace

// What the two threads share. It lives until both are done with it.
class QTInvoker::Handoff : public std::enable_shared_from_this<Handoff> {
 public:
  static inline thread_local Handoff* running = nullptr;

  // These three are the caller's.

  void initMainThreadDone(Functor& functor) {
    functor_ = &functor;
    done_ = false;
    queued_ = shared_from_this();
  }

  // If it throws, the invocation is abandoned and the hand-off cannot be used again.
  void waitUntilMainThreadDone(double timeout) {
    Lock lock(mutex_);
    char const* failure = "Timed out waiting for Thread to Process";
    try {
      boost::chrono::seconds const limit(static_cast<std::int64_t>(timeout));
      if (changed_.wait_for(lock, limit, [this] { return done_; })) return;
    } catch (boost::thread_interrupted const&) {
      failure = "Thread interrupted";
    } catch (boost::thread_resource_error const&) {
      failure = "Thread resource error";
    }
    abandoned_ = true;
    boost::this_thread::disable_interruption const undisturbed;
    changed_.wait(lock, [this] { return !usesCaller_; });
    throw UnexpectedException(failure);
  }

  void throwIfExceptionOnMainThread() {
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

  // The rest is the main thread's.

  static void runOnMainThread(void* handoff) {
    std::shared_ptr<Handoff> const self = std::move(static_cast<Handoff*>(handoff)->queued_);
    Handoff* const outer = std::exchange(running, self.get());
    self->runFunctor();
    running = outer;
    self->signalMainThreadDone();
  }

  void releaseCaller() {
    Lock const lock(mutex_);
    usesCaller_ = false;
    if (abandoned_) changed_.notify_one();
  }

  void claimCaller() {
    Lock const lock(mutex_);
    if (abandoned_) throw Abandoned();
    usesCaller_ = true;
  }

 private:
  void runFunctor() {
    try {
      qtkit::NSAutoreleasePool pool;
      claimCaller();
      (*functor_)();
    } catch (Abandoned const&) {
      // Nobody is left to tell.
    } catch (Exception const& failure) {
      raiseExceptionOnMainThread(failure);
    } catch (...) {
      failure_ = std::current_exception();
    }
  }

  void raiseExceptionOnMainThread(Exception const& failure) { failure_ = std::make_exception_ptr(failure); }

  void signalMainThreadDone() {
    Lock const lock(mutex_);
    done_ = true;
    usesCaller_ = false;
    changed_.notify_one();
  }

  Functor* functor_ = nullptr;
  std::shared_ptr<Handoff> queued_;  // the queue's hold on this object
  std::exception_ptr failure_;       // written before done_ is set, and read after

  boost::mutex mutex_;  // guards the flags
  boost::condition_variable changed_;
  bool done_ = false;
  bool usesCaller_ = false;
  bool abandoned_ = false;
};

std::atomic<double> QTInvoker::defaultTimeout = 45.0;

QTInvoker::QTInvoker(bool threadSafe)
    : threadSafe_(threadSafe), timeout_(defaultTimeout), handoff_(std::make_shared<Handoff>()) {}

QTInvoker::~QTInvoker() = default;

void QTInvoker::invoke(Functor& functor, bool threadSafe) {
  if (threadSafe) {
    qtkit::NSAutoreleasePool pool;
    return functor();
  }

  keepPluginLoaded();
  std::shared_ptr<Handoff> handoff = handoff_ ? std::move(handoff_) : std::make_shared<Handoff>();
  handoff->initMainThreadDone(functor);
  vrt_run_on_main_thread(Handoff::runOnMainThread, handoff.get());
  handoff->waitUntilMainThreadDone(timeout_);
  handoff_ = std::move(handoff);
  handoff_->throwIfExceptionOnMainThread();
}

void QTInvoker::releaseCaller() {
  if (Handoff::running) Handoff::running->releaseCaller();
}

void QTInvoker::reclaimCaller() {
  if (Handoff::running) Handoff::running->claimCaller();
}

}  // namespace qtkitplugin
