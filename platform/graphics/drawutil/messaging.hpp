// Signals between the parts of the graphics system. An emitter wraps its values in a payload, and delivers
// that to each connected receiver in the order of connecting.
//
// Every receiver gets a copy of each value. A value that cannot be copied goes to the first receiver, and is
// destroyed with the payload if there is none.

#pragma once

#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/foundation/export.hpp"

namespace GLEE {
using Mutex = std::mutex;
}

namespace GLIM {

// What the sender relies on. At present both are delivered on its thread before `send` returns.
enum class SendMode { kMayQueue = 0, kSynchronous = 3 };

class VX_EXPORT Connection {
 public:
  virtual ~Connection();
};

class VX_EXPORT Payload {
 public:
  virtual ~Payload();
  virtual void deliverTo(Connection& connection) = 0;
};

// No packet is ever dropped.
struct Packet {
  std::unique_ptr<Payload> payload;
};

class VX_EXPORT EmitterBase {
 protected:
  void addConnection(std::shared_ptr<Connection> connection);
  void sendPacket(Packet const& packet, SendMode mode) const;

 private:
  std::vector<std::shared_ptr<Connection>> connections_;
};

template <class Result, class... Values>
struct Receiver final : Connection {
  explicit Receiver(std::function<Result(Values...)> function) : deliver(std::move(function)) {}
  std::function<Result(Values...)> deliver;
};

template <class... Values>
class PayloadWithValues final : public Payload {
 public:
  explicit PayloadWithValues(Values... values) : values_(std::move(values)...) {}

  void deliverTo(Connection& connection) override {
    auto& receiver = static_cast<Receiver<void, Values...>&>(connection);
    std::apply([&](Values&... values) { receiver.deliver(handOver(values)...); }, values_);
  }

 private:
  template <class T>
  static T handOver(T& value) {
    if constexpr (std::is_copy_constructible_v<T>)
      return value;
    else
      return std::move(value);
  }

  std::tuple<Values...> values_;
};

// Receivers may answer it from several threads at once.
template <class Result>
class PayloadWithReturnValue final : public Payload {
 public:
  void deliverTo(Connection& connection) override {
    Result result = static_cast<Receiver<Result>&>(connection).deliver();
    std::scoped_lock const lock(mutex_);
    results_.push_back(std::move(result));
  }

  std::list<Result> results() const {
    std::scoped_lock const lock(mutex_);
    return results_;
  }

 private:
  mutable GLEE::Mutex mutex_;
  std::list<Result> results_;
};

// A signal that carries values and has no answer.
template <class... Values>
class Emitter : public EmitterBase {
 public:
  void connect(std::function<void(Values...)> receiver) {
    addConnection(std::make_shared<Receiver<void, Values...>>(std::move(receiver)));
  }

  void send(Values... values, SendMode mode) const {
    sendPacket({std::make_unique<PayloadWithValues<Values...>>(std::move(values)...)}, mode);
  }
};

// A question, which each receiver answers.
template <class Result>
class RequestEmitter : public EmitterBase {
 public:
  void connect(std::function<Result()> receiver) {
    addConnection(std::make_shared<Receiver<Result>>(std::move(receiver)));
  }

  std::list<Result> send(SendMode mode) const {
    Packet const packet{std::make_unique<PayloadWithReturnValue<Result>>()};
    sendPacket(packet, mode);
    return static_cast<PayloadWithReturnValue<Result> const&>(*packet.payload).results();
  }
};

template <class Result = void>
using Emitter0 = std::conditional_t<std::is_void_v<Result>, Emitter<>, RequestEmitter<Result>>;
template <class A>
using Emitter1 = Emitter<A>;
template <class A, class B>
using Emitter2 = Emitter<A, B>;

}  // namespace GLIM
