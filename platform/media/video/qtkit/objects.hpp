// The movie framework's exception, and the pools that own the objects which it only lends out.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/export.hpp"

namespace qtkit {

class VX_EXPORT NSException {
 public:
  NSException(std::string name, std::string reason);
  virtual ~NSException();

  std::string const& name() const { return name_; }
  std::string const& reason() const { return reason_; }

 private:
  std::string name_;
  std::string reason_;
};

// Pools nest, on each thread by itself, and are drained when they go out of scope.
class VX_EXPORT NSAutoreleasePool {
 public:
  NSAutoreleasePool();
  ~NSAutoreleasePool();
  NSAutoreleasePool(NSAutoreleasePool const&) = delete;
  NSAutoreleasePool& operator=(NSAutoreleasePool const&) = delete;

  void drain() { objects_.clear(); }

  // Hands the object to this thread's innermost pool. Throws NSException if there is none.
  template <class T>
  static T* autorelease(std::shared_ptr<T> const& object) {
    addObject(object);
    return object.get();
  }

 private:
  static void addObject(std::shared_ptr<void> object);

  NSAutoreleasePool* outer_;
  std::vector<std::shared_ptr<void>> objects_;
};

}  // namespace qtkit
