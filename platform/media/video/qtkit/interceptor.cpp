/*
 * Holds one interceptor for the whole process; while none is set, every operation may proceed.
 */
#include "platform/media/video/qtkit/interceptor.hpp"

#include <mutex>

namespace qtkit {
namespace {

std::mutex mutex;
Interceptor installed;

}  // namespace

void setInterceptor(Interceptor interceptor) {
  std::lock_guard const lock(mutex);
  installed = std::move(interceptor);
}

bool mayProceed(Operation operation) {
  std::unique_lock lock(mutex);
  // A copy is called after unlocking, so an interceptor may block, or replace itself, without
  // holding up other threads.
  Interceptor const interceptor = installed;
  lock.unlock();
  return !interceptor || interceptor(operation);
}

}  // namespace qtkit
