// Storage for the routing's function-local statics:
//
//   static auto& list = permanent<std::vector<int>>();
//
// The object is never destroyed. It is made on first use, which may be later than a caller's own static that
// closes a stage or reports something while the process ends.

#pragma once

#include <utility>

namespace diagrouting {

template <class T, class... Arguments>
T& permanent(Arguments&&... arguments) {
  return *new T(std::forward<Arguments>(arguments)...);
}

}  // namespace diagrouting
