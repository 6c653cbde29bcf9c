// Shared ownership of one host array, which outlives the host call that made it and dies with its last
// holder.

#pragma once

#include <memory>

#include "platform/arrays/matrix.hpp"

namespace diagrouting::utils {

class VX_EXPORT SharedQxArrPtr {
 public:
  SharedQxArrPtr() = default;

  // These take the array over. It may be null.
  explicit SharedQxArrPtr(matrix::unique_array array) : SharedQxArrPtr(array.release()) {}
  explicit SharedQxArrPtr(qxArray* array) {
    if (!array) return;
    qxSetArrayScope(array, 0);
    array_.reset(array, qxDestroyArray);
  }

  qxArray* get() const { return array_.get(); }
  qxArray* operator->() const { return get(); }

 private:
  std::shared_ptr<qxArray> array_;
};

}  // namespace diagrouting::utils
