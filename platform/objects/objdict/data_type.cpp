#include "platform/objects/objdict/data_type.hpp"

#include "platform/objects/objdict/errors.hpp"

namespace {

class StringType final : public UDDataType {
 public:
  bool accepts(qxArray const* array) const override { return qxIsCharVector(array); }

  UDOwnedValue convert(qxArray const* array) const override {
    return UDText(qxCreateCStrFromArray(array, utMalloc));
  }

  matrix::unique_array toArray(UDBorrowedValue value) const override {
    return matrix::adopt(qxCreateString(std::get<char const*>(value)));
  }
};

class ArrayType final : public UDDataType {
 public:
  bool accepts(qxArray const*) const override { return true; }

  UDOwnedValue convert(qxArray const* array) const override {
    matrix::unique_array copy(qxDuplicateArray(array));
    if (copy) qxSetArrayScope(copy.get(), 0);
    return copy;
  }

  matrix::unique_array toArray(UDBorrowedValue value) const override {
    qxArray const* const array = std::get<qxArray const*>(value);
    return matrix::adopt(array ? qxDuplicateArray(array) : qxCreateDoubleMatrix(0, 0, qxREAL));
  }
};

StringType const kString;
ArrayType const kArray;

}  // namespace

UDDataType const* UDTypeRepository::getType(std::string_view name, bool mustExist) {
  if (name == "string") return &kString;
  if (name == "Vexor array") return &kArray;
  if (mustExist) objdict::raise("unknownType", "There is no data type " + objdict::inQuotes(name) + ".");
  return nullptr;
}
