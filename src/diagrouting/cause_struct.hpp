// The struct array in which causes travel, one row for each. Internal to the library.

#pragma once

#include <string>

#include "platform/arrays/matrix.hpp"

namespace diagrouting::impl {

struct CauseFields {
  matrix::unique_array message;
  matrix::unique_array messageId;
  matrix::unique_array objects;
  matrix::unique_array causes;
};

// A column with the fields "Message", "MessageId", "Objects" and "Causes".
inline matrix::unique_array createCauseStruct(qxSize count) {
  char const* const names[] = {"Message", "MessageId", "Objects", "Causes"};
  return matrix::adopt(qxCreateStructMatrix(count, 1, std::size(names), names));
}

inline void writeCause(qxArray* causes, qxSize index, CauseFields fields) {
  qxSetField(causes, index, "Message", fields.message.release());
  qxSetField(causes, index, "MessageId", fields.messageId.release());
  qxSetField(causes, index, "Objects", fields.objects.release());
  qxSetField(causes, index, "Causes", fields.causes.release());
}

// Reads one element of any array. A field that is missing or unset is empty or null.
class CauseReader {
 public:
  CauseReader(qxArray const* array, qxSize index) : array_(array), index_(index) {}

  std::u16string message() const { return text("Message"); }
  std::u16string messageId() const { return text("MessageId"); }
  qxArray const* objects() const { return qxGetField(array_, index_, "Objects"); }
  qxArray const* causes() const { return qxGetField(array_, index_, "Causes"); }

 private:
  std::u16string text(char const* field) const {
    qxArray const* const value = qxGetField(array_, index_, field);
    return value ? matrix::get_ustring(value) : std::u16string();
  }

  qxArray const* array_;
  qxSize index_;
};

}  // namespace diagrouting::impl
