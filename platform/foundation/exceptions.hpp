// The interfaces through which the host reads any error that is meant for the user.
//
// None of them derives from std::exception. The classes that are thrown add it as a second base (see
// foundation/errors/exception.hpp), and a base that appeared twice would never match a handler.

#pragma once

#include <boost/exception/exception.hpp>
#include <forward_list>
#include <new>
#include <string>

#include "platform/foundation/export.hpp"

namespace resource_core {
struct BaseMsgID;
}

namespace fl::except {

// Brings clone(), whose result the caller owns, and rethrow(), which throws a copy of the exact class.
class VX_EXPORT IException : public boost::exception_detail::clone_base, public boost::exception {
 public:
  IException() = default;
  IException(IException const& other) : clone_base(other), boost::exception(other) {}
  IException& operator=(IException const& other);
  ~IException() noexcept override;

  // The message in UTF-8. The pointer is good for as long as the object lives. Any thread may ask.
  virtual char const* what() const noexcept;
  virtual std::u16string ToUstringImpl() const = 0;

 private:
  mutable std::forward_list<std::string> shownTexts_;  // all that what() has answered, the newest first
};

class VX_EXPORT IUserException : public IException {
 public:
  virtual std::string convert_str(std::u16string const& text) const;
  virtual std::u16string convert_str(std::string const& text) const;
  std::u16string ToUstringImpl() const override;

  // For example "parallel:gpu:array:InvalidValue".
  virtual std::string GetID() const = 0;
  virtual std::u16string GetUnicodeMessageTxt() const = 0;
};

// An error whose text comes from a message catalogue.
class VX_EXPORT IMsgIDException : public IUserException {
 public:
  std::u16string GetUnicodeMessageTxt() const override;
  virtual resource_core::BaseMsgID const& GetBaseMsgIDObj() const = 0;

  // The catalogue and the key, joined by ':'.
  std::string get_error_id(resource_core::BaseMsgID const& id) const;
};

// An error of the host itself, or one that was given to it as an identifier and a finished text.
class VX_EXPORT HostError : public IUserException, public std::exception {
 public:
  HostError(std::string id, std::string text);

  HostError const* clone() const override;
  [[noreturn]] void rethrow() const override;
  char const* what() const noexcept override;
  std::string GetID() const override;
  std::u16string GetUnicodeMessageTxt() const override;

 private:
  std::string id_;
  std::string text_;
};

class VX_EXPORT bad_alloc : public std::bad_alloc {
 public:
  char const* what() const noexcept override;
};

}  // namespace fl::except
