// The exception for a resource that is gone, and its base, which carries any identifier and text.

#pragma once

#include <string>

#include "foundation/errors/exception.hpp"

namespace Tandrel::System {

class VX_EXPORT SimpleException : public fl::except::Exception<fl::except::IUserException> {
 public:
  SimpleException(std::string id, std::string text);

  SimpleException const* clone() const override;
  [[noreturn]] void rethrow() const override;
  std::string GetID() const override;
  std::u16string GetUnicodeMessageTxt() const override;

  virtual void SetID(std::string const& id);
  virtual void SetMessageTxt(std::string const& text);

 private:
  std::string id_;
  std::string text_;
};

}  // namespace Tandrel::System

namespace vxutil::contextmgr {

class VX_EXPORT NullResourceException : public Tandrel::System::SimpleException {
 public:
  NullResourceException();

  NullResourceException const* clone() const override;
  [[noreturn]] void rethrow() const override;
};

}  // namespace vxutil::contextmgr
