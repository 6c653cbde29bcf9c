// A message identifier: which message of which catalogue, and the arguments to fill into it.
//
// Components never format a message themselves. They build an identifier from its generated class (see
// docs/errors.md) and hand it to the host, which has the texts.

#pragma once

#include <boost/variant/variant.hpp>
#include <string>
#include <vector>

#include "platform/foundation/export.hpp"

namespace resource_core {

// A text argument that the caller may hold in either encoding.
using Text = boost::variant<std::string, std::u16string>;

// A plain value; copies are deep.
struct VX_EXPORT BaseMsgID {
  using Slot = boost::variant<long long, std::string, std::u16string>;

  // Every slot starts as the integer 0.
  BaseMsgID(std::string const& catalogName, std::string const& keyName, unsigned argumentCount)
      : args(argumentCount), catalog(catalogName), key(keyName) {}

  std::vector<Slot> args;  // slot i fills placeholder i of the message's text
  std::string catalog;     // its components, joined by ':'
  std::string key;

 protected:
  void store(unsigned slot, long long number) { args[slot] = number; }
  void store(unsigned slot, std::string const& text) { args[slot] = text; }
  void store(unsigned slot, Text const& text) { args[slot] = Slot(text); }
};

}  // namespace resource_core
