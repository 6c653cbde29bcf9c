// The texts of message identifiers. Any thread may use them.

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/foundation/export.hpp"

namespace resource_core {

struct BaseMsgID;

// The catalogue and the key, joined by ':'.
VX_EXPORT std::string identifierText(BaseMsgID const& id);

// The catalogue's text with the arguments filled in; for an unknown key, the identifier and the arguments.
VX_EXPORT std::u16string messageText(BaseMsgID const& id);

// Each generated catalogue has one static object of this class, which makes its texts known. They stay known
// after the library is unloaded, because an identifier may outlive it.
class VX_EXPORT CatalogTexts {
 public:
  using KeyAndText = std::pair<std::string_view, std::string_view>;

  // In a text, which is UTF-8, {0}, {1} and so on stand for the arguments.
  CatalogTexts(std::string const& catalog, std::initializer_list<KeyAndText> texts);
};

}  // namespace resource_core
