// A counted handle to a loaded library. The library is unloaded when the last copy of the handle has gone,
// those inside the functions that `find` returned included.

#pragma once

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <utility>

#include "plugin/dynamic_loader.hpp"

namespace plugin {
namespace detail {

template <class Signature>
struct function_wrapper;

template <class Result, class... Arguments>
struct function_wrapper<Result(Arguments...)> {
  Result operator()(Arguments... arguments) const { return function(std::forward<Arguments>(arguments)...); }

  Result (*function)(Arguments...);
  boost::shared_ptr<void> handle;
};

}  // namespace detail

class VX_EXPORT shared_library {
 public:
  shared_library(boost::shared_ptr<dynamic_loader> const& loader, boost::shared_ptr<void> const& handle)
      : loader_(loader), handle_(handle) {}

  // Throws std::runtime_error with the loader's text.
  static shared_library load(char const* path, boost::shared_ptr<dynamic_loader> const& loader);

  // Throws std::runtime_error with the loader's text if there is no such symbol, and std::logic_error after
  // close().
  template <class Signature>
  boost::function<Signature> find(char const* name) const {
    return detail::function_wrapper<Signature>{reinterpret_cast<Signature*>(address_of(name)), handle_};
  }

  // Gives up this copy of the handle.
  void close() { handle_.reset(); }

  explicit operator bool() const { return handle_ != nullptr; }
  bool operator==(shared_library const&) const = default;

 private:
  void* address_of(char const* name) const;

  boost::shared_ptr<dynamic_loader> loader_;
  boost::shared_ptr<void> handle_;
};

}  // namespace plugin
