// The host's random-number streams, as far as their lifetime goes. A generator would derive from randstream.

#pragma once

#include "platform/foundation/export.hpp"
#include "platform/randstreams/resource_table.hpp"

class VX_EXPORT randstream {
 public:
  randstream() = default;
  virtual ~randstream();
  randstream(randstream const&) = delete;
  randstream& operator=(randstream const&) = delete;
};

// Every stream of the process. An interpreter object keeps its stream's key in the property "StreamID".
extern VX_EXPORT vxutil::contextmgr::ResourceTable<randstream> knownRandstreams;
