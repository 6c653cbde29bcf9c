/*
 * Hands a record to the weakly held listeners and then to the receiver's own processMessage, which
 * is not reached if a listener throws.
 */
#include "diagrouting/receiver.hpp"

#include <utility>

namespace diagrouting::interception {

InterceptorCb::~InterceptorCb() = default;

MVInterceptorListner::~MVInterceptorListner() = default;

void MVInterceptor::intercept(MessageRecordDataUC const& record) {
  // By index, since a listener may register another.
  for (std::ptrdiff_t i = 0; i < std::ssize(listeners_);) {
    if (auto const listener = listeners_[i].lock()) {
      listener->listen(record);
      ++i;
    } else {
      // The index stays put, because the next listener moves into this place.
      listeners_.erase(listeners_.begin() + i);
    }
  }
  processMessage(record);
}

void MVInterceptor::registerListener(std::weak_ptr<MVInterceptorListner> listener) {
  listeners_.push_back(std::move(listener));
}

}  // namespace diagrouting::interception
