// A shared pointer to a const sample time, which compares by what it points to. Its count is atomic.

#pragma once

#include <memory>
#include <utility>

#include "execplan/util/required.hpp"

namespace tsexec::execspec::util {

template <class T>
class Handle {
 public:
  Handle() = default;

  template <class Kind, class... Arguments>
  static Handle make(Arguments&&... arguments) {
    Handle handle;
    handle.object_ = std::make_shared<Kind const>(std::forward<Arguments>(arguments)...);
    return handle;
  }

  explicit operator bool() const { return object_ != nullptr; }
  T const* get() const { return object_.get(); }

  // These two throw std::invalid_argument if the handle is empty.
  T const& operator*() const { return required(get(), "sample time"); }
  T const* operator->() const { return &**this; }

  // Null unless the object is of that kind.
  template <class Kind>
  Kind const* as() const {
    return dynamic_cast<Kind const*>(get());
  }

  // The same object, or equal rates. Use get() to ask for identity.
  bool operator==(Handle const& other) const {
    if (object_ == other.object_) return true;
    return *this && other && object_->rateType() == other->rateType() && object_->compareWith(*other) == 0;
  }

  // An empty handle comes first.
  bool operator<(Handle const& other) const {
    if (object_ == other.object_) return false;
    return *this && other ? *object_ < *other : !*this;
  }

 private:
  std::shared_ptr<T const> object_;
};

}  // namespace tsexec::execspec::util
