// The types that members declare by name, and the conversions between host arrays and value cells.
//
//   name                          in the cell   takes
//   "logical scalar"              bool          a real number but NaN, or a logical
//   "int32 scalar", also uint32,  the integer   a whole number in range, or a logical
//     int64 and uint64
//   "double scalar"               double        a real number or a logical
//   an enumeration                the value     the name of a member (see enum_type.hpp)
//   "any"                         qxArray*      anything
//   "char", "cell"                qxArray*      an array of that class
//   "double", "logical"           qxArray*      a numeric or logical array, converted
//   "<class>"                     qxArray*      objects of the class or of subclasses
//   "<class> scalar", " vector"   qxArray*      exactly one; a row, a column or none
//
// Any unknown name stands for a class, which need not exist until a value is checked, and may be given
// without its package. What does not fit is the error "Vexor:class:wrongType" or "Vexor:class:outOfRange";
// for "cell", "Vexor:class:mustBeCellArray".

#pragma once

#include "platform/arrays/matrix.hpp"
#include "platform/objects/names.hpp"
#include "platform/objects/signature.hpp"
#include "platform/objects/value.hpp"

namespace vcos {

// Types live as long as the process.
class VX_EXPORT COSDataType {
 public:
  explicit COSDataType(COSNameID name) : name_(name) {}
  virtual ~COSDataType();
  COSDataType(COSDataType const&) = delete;
  COSDataType& operator=(COSDataType const&) = delete;

  COSNameID getNameID() const { return name_; }
  char const* getName() const { return name_.c_str(); }

  // Whether the cell holds a qxArray*.
  virtual bool holdsArray() const { return false; }
  virtual bool canContainInterfaces() const { return false; }

  // Zero, an enumeration's first member, or an empty array. It stays the type's.
  virtual COSValue getDefaultValue() const { return {}; }
  // A copy that outlives any host call, until it is given to releaseValue.
  COSValue duplicateValue(COSValue value) const;
  void releaseValue(COSValue value) const;

  // Checks and converts. An array in the result is the given one, or a temporary of the running host call.
  virtual COSValue fromArray(qxArray const* array) const = 0;
  // A new array, checked likewise; the value stays the caller's.
  virtual matrix::unique_array toArray(COSValue value) const = 0;

 protected:
  [[noreturn]] void refuse(qxArray const* array) const;

 private:
  COSNameID name_;
};

// A handle to a type, or to none.
class VX_EXPORT COSDataTypePtr {
 public:
  COSDataTypePtr() = default;
  explicit COSDataTypePtr(COSDataType* type) : type_(type) {}
  // Never empty.
  explicit COSDataTypePtr(COSNameID name);

  explicit operator bool() const { return type_ != nullptr; }
  COSDataType* operator->() const { return type_; }
  COSDataType* get() const { return type_; }

 private:
  COSDataType* type_ = nullptr;
};

struct COSDataTypePtrHelper {
  // getObject<TypedEnumStringType>(handle) is null for a type of another kind.
  template <class Type = COSDataType>
  static Type* getObject(COSDataTypePtr handle) {
    return dynamic_cast<Type*>(handle.get());
  }
};

class VX_EXPORT COSTypeRepository {
 public:
  // Empty unless the name is that of a built-in or added type, or of a class that exists by now.
  static COSDataTypePtr getType(COSNameID name);
  // If the name is taken, the earlier type stays and is the answer.
  static COSDataTypePtr addType(std::unique_ptr<COSDataType> type);
};

// The types of a signature's inputs and outputs, looked up by name once and again only after a type has been
// added, since that may give a name another meaning.
COSMethodSignature::Types const& typesOf(COSMethodSignature const& signature);

// A place where a class keeps types of its own.
class COSTypeScope {
 public:
  virtual COSDataTypePtr getType(COSNameID name) const = 0;

 protected:
  ~COSTypeScope() = default;
};

}  // namespace vcos
