// The data types of properties and arguments: how an interpreter's array becomes a native value, and back.
//
//   "string"        UTF-8 text, from a char vector. Null reads as an empty char array.
//   "Vexor array"   any array. Null reads as a 0-by-0 double array.

#pragma once

#include <memory>
#include <string_view>
#include <variant>

#include "platform/arrays/matrix.hpp"
#include "platform/foundation/memory.hpp"

using UDText = std::unique_ptr<char, utDeleter>;

// A native value that stays with its owner, and one that changes hands. Either may be null.
using UDBorrowedValue = std::variant<char const*, qxArray const*>;
using UDOwnedValue = std::variant<UDText, matrix::unique_array>;

class VX_EXPORT UDDataType {
 public:
  virtual ~UDDataType() = default;

  virtual bool accepts(qxArray const* array) const = 0;

  // A deep copy of an accepted array, which outlives the host call.
  virtual UDOwnedValue convert(qxArray const* array) const = 0;

  // A copy of the value, never null.
  virtual matrix::unique_array toArray(UDBorrowedValue value) const = 0;
};

class VX_EXPORT UDTypeRepository {
 public:
  // An unknown name is an error if the type `mustExist`, and otherwise answers null.
  static UDDataType const* getType(std::string_view name, bool mustExist);
};
