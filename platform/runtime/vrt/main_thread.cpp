#include "platform/runtime/vrt/main_thread.hpp"

#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

struct Call {
  void (*function)(void*);
  void* argument;
};

class Queue {
 public:
  void push(Call call) {
    std::lock_guard const lock(mutex_);
    calls_.push_back(call);
    filled_.notify_one();
  }

  bool empty() {
    std::lock_guard const lock(mutex_);
    return calls_.empty();
  }

  // Waits for a call if there is none.
  void runNext() {
    std::unique_lock lock(mutex_);
    filled_.wait(lock, [this] { return !calls_.empty(); });
    Call const call = calls_.front();
    calls_.pop_front();
    lock.unlock();
    call.function(call.argument);
  }

 private:
  std::mutex mutex_;
  std::condition_variable filled_;
  std::deque<Call> calls_;
};

// Never destroyed: other threads may still add to it while the process exits.
Queue& queue() {
  static auto* const instance = new Queue;
  return *instance;
}

void requireMainThread() {
  if (!vrt::isMainThread()) throw std::logic_error("Only the main thread can serve its queue.");
}

}  // namespace

void vrt_run_on_main_thread(void (*function)(void*), void* argument) {
  if (vrt::isMainThread()) {
    function(argument);
  } else {
    queue().push({function, argument});
  }
}

namespace vrt {

bool isMainThread() { return gettid() == getpid(); }

void servePending() {
  requireMainThread();
  while (!queue().empty()) queue().runNext();
}

void serveDuring(std::function<void()> const& work) {
  requireMainThread();
  bool ended = false;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      work();
    } catch (...) {
      failure = std::current_exception();
    }
    queue().push({[](void* flag) { *static_cast<bool*>(flag) = true; }, &ended});
  });
  while (!ended) queue().runNext();
  worker.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vrt
