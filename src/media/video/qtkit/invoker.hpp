// Runs work that belongs to the thread which owns a movie: on the calling thread if the invoker is marked
// thread-safe, otherwise on the main thread while the caller waits. It serves one invocation at a time.
//
// A caller that has waited too long abandons the work. If that has not begun, it never does. If it has, the
// caller stays only until the work is in a withoutCaller() stretch, from which it then never comes back. So a
// functor may live on the caller's stack and use the caller's memory, as long as it makes every call that can
// take long through withoutCaller().

#pragma once

#include <atomic>
#include <memory>

#include "platform/foundation/export.hpp"

namespace qtkitplugin {

class VX_EXPORT QTInvoker {
 public:
  class Functor {
   public:
    virtual ~Functor() = default;
    virtual void operator()() = 0;
  };

  // The time-out that new invokers get. Only whole seconds count.
  static std::atomic<double> defaultTimeout;

  explicit QTInvoker(bool threadSafe);
  virtual ~QTInvoker();
  QTInvoker(QTInvoker const&) = delete;
  QTInvoker& operator=(QTInvoker const&) = delete;

  bool getIsThreadSafe() const { return threadSafe_; }
  void setIsThreadSafe(bool threadSafe) { threadSafe_ = threadSafe; }

  // Returns when the functor has finished, and throws what it threw. From the main thread, an exception of
  // the reader framework arrives as its base class. A time-out or an interruption is an UnexpectedException.
  void invoke(Functor& functor) { invoke(functor, getIsThreadSafe()); }
  void invoke(Functor& functor, bool threadSafe);

  // Makes a call during which the caller may go away; it must own whatever it uses. If the caller has gone
  // afterwards, the functor is unwound, and must touch nothing but its local variables on the way. Outside
  // the main-thread hand-off this is a plain call.
  template <class Call>
  static auto withoutCaller(Call const& call) {
    releaseCaller();
    auto result = [&] {
      try {
        return call();
      } catch (...) {
        reclaimCaller();
        throw;
      }
    }();
    reclaimCaller();
    return result;
  }

 private:
  class Handoff;

  static void releaseCaller();
  static void reclaimCaller();

  bool threadSafe_;
  double timeout_;
  std::shared_ptr<Handoff> handoff_;  // reused until an invocation is abandoned
};

}  // namespace qtkitplugin
