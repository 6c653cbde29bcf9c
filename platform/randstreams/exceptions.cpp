#include "platform/randstreams/exceptions.hpp"

#include <utility>

namespace Tandrel::System {

SimpleException::SimpleException(std::string id, std::string text)
    : id_(std::move(id)), text_(std::move(text)) {}

SimpleException const* SimpleException::clone() const { return new SimpleException(*this); }

void SimpleException::rethrow() const { throw *this; }

std::string SimpleException::GetID() const { return id_; }

std::u16string SimpleException::GetUnicodeMessageTxt() const { return convert_str(text_); }

void SimpleException::SetID(std::string const& id) { id_ = id; }

void SimpleException::SetMessageTxt(std::string const& text) { text_ = text; }

}  // namespace Tandrel::System

namespace vxutil::contextmgr {

NullResourceException::NullResourceException()
    : SimpleException("vxutil:contextmgr:null", "Unable to access null resource") {}

NullResourceException const* NullResourceException::clone() const { return new NullResourceException(*this); }

void NullResourceException::rethrow() const { throw *this; }

}  // namespace vxutil::contextmgr
