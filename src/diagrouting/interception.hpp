// Taking the records of a sink for a while.
//
//   auto const hold = InterceptorManager::registerInterceptorCb(callback, SinkProcType::All);
//
// Each sink has a stack of callbacks. A record goes to the top one alone, and to the sink's receiver, and so
// to the logs, only if the stack is empty.

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "diagrouting/receiver.hpp"

namespace diagrouting::utils {

struct TesselMessagingEnums {
  // All is only for registerInterceptorCb.
  enum class SinkProcType : std::int32_t { UI = 0, CommandLine = 1, All = 2 };
};

}  // namespace diagrouting::utils

namespace diagrouting::interception {

using SinkProcType = utils::TesselMessagingEnums::SinkProcType;

// The place of one callback on one stack. It is put on top when it is made, and leaves, from wherever it then
// lies, when it is destroyed.
class VX_EXPORT InterceptorElem {
 public:
  using Stack = std::vector<InterceptorElem const*>;

  InterceptorElem(std::weak_ptr<InterceptorCb> callback, std::weak_ptr<Stack> stack);
  ~InterceptorElem();
  InterceptorElem(InterceptorElem const&) = delete;
  InterceptorElem& operator=(InterceptorElem const&) = delete;

  std::shared_ptr<InterceptorCb> callback() const { return callback_.lock(); }

 private:
  std::weak_ptr<InterceptorCb> callback_;
  std::weak_ptr<Stack> stack_;
};

class VX_EXPORT InterceptorStack {
 public:
  std::shared_ptr<InterceptorElem> registerInterceptorCb(std::weak_ptr<InterceptorCb> callback);

  // False if the stack is empty. If the top callback has been destroyed, the record is dropped.
  bool processMessageRecord(MessageRecordDataUC const& record) const;

 private:
  std::shared_ptr<InterceptorElem::Stack> elements_ = std::make_shared<InterceptorElem::Stack>();
};

// A callback stays registered for as long as this handle, or a copy of it, lives.
class VX_EXPORT Interceptor {
 public:
  void appendInterceptor(std::shared_ptr<InterceptorElem> element);

 private:
  using Elements = std::vector<std::shared_ptr<InterceptorElem>>;
  std::shared_ptr<Elements> elements_ = std::make_shared<Elements>();
};

class VX_EXPORT InterceptorManager {
 public:
  // Replaces the earlier stack of that kind.
  static void registerSink(SinkProcType kind, std::weak_ptr<InterceptorStack> stack);

  // Acts on the sinks that exist now. Each TesselOutput::setUIReceiver makes a new UI sink.
  [[nodiscard]] static Interceptor registerInterceptorCb(std::weak_ptr<InterceptorCb> const& callback,
                                                         SinkProcType kind);

 private:
  using Registry = std::map<SinkProcType, std::weak_ptr<InterceptorStack>>;
  static Registry& s_registry();
};

}  // namespace diagrouting::interception

namespace diagrouting::utils {

// The function of one of the manager's sinks. It registers a stack of its own, which its copies share.
class VX_EXPORT MVSinkProc {
 public:
  MVSinkProc(TesselMessagingEnums::SinkProcType kind, std::weak_ptr<interception::InterceptorCb> receiver);
  virtual ~MVSinkProc() = default;

  // A record that is not intercepted goes to the receiver, if that still exists.
  void operator()(MessageRecordDataUC const& record) const;

 private:
  std::shared_ptr<interception::InterceptorStack> stack_;
  std::weak_ptr<interception::InterceptorCb> receiver_;
};

}  // namespace diagrouting::utils
