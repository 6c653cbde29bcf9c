// The exception object that carries a message identifier.
//
// It can be caught as its exact class, as any of the interfaces of platform/foundation/exceptions.hpp, or as
// std::exception.

#pragma once

#include <exception>
#include <string>

#include "foundation/errors/message_id.hpp"
#include "platform/foundation/exceptions.hpp"

namespace fl::except {

template <class Id, class StdBase = std::exception, class = void>
class VX_EXPORT Exception : public IMsgIDException, public StdBase {
 public:
  explicit Exception(Id const& identifier) : id(identifier), errorId(get_error_id(id)) {}

  Exception const* clone() const override { return new Exception(*this); }
  [[noreturn]] void rethrow() const override { throw *this; }
  char const* what() const noexcept override { return IException::what(); }
  std::string GetID() const override { return errorId; }
  resource_core::BaseMsgID const& GetBaseMsgIDObj() const override { return id; }

 private:
  resource_core::BaseMsgID id;
  std::string errorId;
};

// The base of exceptions that bring their own identifier and text in place of a catalogue's.
template <class StdBase>
class VX_EXPORT Exception<IUserException, StdBase, void> : public IUserException, public StdBase {
 public:
  char const* what() const noexcept override { return IException::what(); }
};

}  // namespace fl::except
