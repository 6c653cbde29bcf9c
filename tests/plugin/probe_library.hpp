// What the tests that load the probe library share.

#pragma once

#include <gmock/gmock.h>

#include <string>

#include "plugin/dynamic_loader.hpp"
#include "tests/support/paths.hpp"

namespace test {

inline std::string probeLibrary() { return fixturePath(plugin::map_library_name("probeplugins")); }

template <class Error>
auto failsWith(std::string const& text) {
  return testing::ThrowsMessage<Error>(testing::StrEq(text));
}

}  // namespace test
