#include "diagrouting/interception.hpp"

#include <utility>

#include "diagrouting/permanent.hpp"

namespace diagrouting::interception {

InterceptorElem::InterceptorElem(std::weak_ptr<InterceptorCb> callback, std::weak_ptr<Stack> stack)
    : callback_(std::move(callback)), stack_(std::move(stack)) {
  if (auto const elements = stack_.lock()) elements->push_back(this);
}

InterceptorElem::~InterceptorElem() {
  if (auto const elements = stack_.lock()) std::erase(*elements, this);
}

std::shared_ptr<InterceptorElem> InterceptorStack::registerInterceptorCb(
    std::weak_ptr<InterceptorCb> callback) {
  return std::make_shared<InterceptorElem>(std::move(callback), elements_);
}

bool InterceptorStack::processMessageRecord(MessageRecordDataUC const& record) const {
  if (elements_->empty()) return false;
  if (auto const callback = elements_->back()->callback()) callback->intercept(record);
  return true;
}

void Interceptor::appendInterceptor(std::shared_ptr<InterceptorElem> element) {
  elements_->push_back(std::move(element));
}

InterceptorManager::Registry& InterceptorManager::s_registry() {
  static auto& registry = permanent<Registry>();
  return registry;
}

void InterceptorManager::registerSink(SinkProcType kind, std::weak_ptr<InterceptorStack> stack) {
  s_registry()[kind] = std::move(stack);
}

Interceptor InterceptorManager::registerInterceptorCb(std::weak_ptr<InterceptorCb> const& callback,
                                                      SinkProcType kind) {
  Interceptor interceptor;
  for (auto const& [sinkKind, weakStack] : s_registry()) {
    if (kind != SinkProcType::All && kind != sinkKind) continue;
    if (auto const stack = weakStack.lock()) {
      interceptor.appendInterceptor(stack->registerInterceptorCb(callback));
    }
  }
  return interceptor;
}

}  // namespace diagrouting::interception

namespace diagrouting::utils {

MVSinkProc::MVSinkProc(TesselMessagingEnums::SinkProcType kind,
                       std::weak_ptr<interception::InterceptorCb> receiver)
    : stack_(std::make_shared<interception::InterceptorStack>()), receiver_(std::move(receiver)) {
  interception::InterceptorManager::registerSink(kind, stack_);
}

void MVSinkProc::operator()(MessageRecordDataUC const& record) const {
  if (stack_->processMessageRecord(record)) return;
  if (auto const receiver = receiver_.lock()) receiver->intercept(record);
}

}  // namespace diagrouting::utils
