// The check of a pointer that a caller must not leave null.

#pragma once

#include <stdexcept>
#include <string>

namespace tsexec::execspec::util {

template <class T>
T& required(T* object, char const* what) {
  if (!object) throw std::invalid_argument(std::string("The ") + what + " is missing.");
  return *object;
}

}  // namespace tsexec::execspec::util
