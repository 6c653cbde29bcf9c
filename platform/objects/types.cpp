#include "platform/objects/types.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/objects/binding.hpp"
#include "platform/objects/class.hpp"
#include "platform/objects/errors.hpp"
#include "platform/objects/object_arrays.hpp"

namespace vcos {
namespace {

bool holdsNumbers(qxArray const* array) { return qxIsNumeric(array) || qxIsLogical(array); }

// ---- Types whose value lies in the cell

template <class T>
class ScalarType final : public COSDataType {
 public:
  ScalarType() : COSDataType(qxClassNameFromID(matrix::class_id<T>) + std::string(" scalar")) {}

  COSValue fromArray(qxArray const* array) const override {
    if (!holdsNumbers(array) || qxIsComplex(array) || !qxIsScalar(array)) refuse(array);
    // Only these two classes have values that a double cannot hold.
    if (qxGetClassID(array) == qxINT64_CLASS) return checked(matrix::real<std::int64_t>(array)[0]);
    if (qxGetClassID(array) == qxUINT64_CLASS) return checked(matrix::real<std::uint64_t>(array)[0]);
    return checked(qxGetScalar(array));
  }

  matrix::unique_array toArray(COSValue value) const override { return matrix::scalar(value.as<T>()); }

 private:
  template <class From>
  static bool fits(From number) {
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_same_v<T, double>) {
      return true;
    } else if constexpr (std::is_same_v<T, bool>) {
      return !std::isnan(number);
    } else if constexpr (std::is_integral_v<From>) {
      return std::in_range<T>(number);
    } else {
      return number == std::trunc(number) && number >= static_cast<double>(Limits::min()) &&
             number < std::ldexp(1.0, Limits::digits);
    }
  }

  template <class From>
  COSValue checked(From number) const {
    if (!fits(number)) raise("outOfRange", "The type \"" + getNameID().str() + "\" cannot hold this number.");
    return COSValue::of(static_cast<T>(number));
  }
};

// ---- Types whose cell holds an array

class ArrayType : public COSDataType {
 public:
  ArrayType(COSNameID name, qxArray* empty) : COSDataType(name), empty_(matrix::adopt(empty)) {}

  bool holdsArray() const final { return true; }
  COSValue getDefaultValue() const final { return empty_.get(); }
  COSValue fromArray(qxArray const* array) const final { return const_cast<qxArray*>(conform(array)); }

  matrix::unique_array toArray(COSValue value) const final {
    if (!value.array()) raise("noValue", "No value of the type \"" + getNameID().str() + "\" was given.");
    qxArray* const array = fromArray(value.array()).array();
    return matrix::adopt(array == value.array() ? qxDuplicateArray(array) : array);
  }

 private:
  // The array itself, or a converted copy.
  virtual qxArray const* conform(qxArray const* array) const = 0;

  matrix::unique_array empty_;
};

class AnyType final : public ArrayType {
 public:
  AnyType() : ArrayType("any", qxCreateDoubleMatrix(0, 0, qxREAL)) {}
  bool canContainInterfaces() const override { return true; }

 private:
  qxArray const* conform(qxArray const* array) const override { return array; }
};

class CellType final : public ArrayType {
 public:
  CellType() : ArrayType("cell", qxCreateCellMatrix(0, 0)) {}
  bool canContainInterfaces() const override { return true; }

 private:
  qxArray const* conform(qxArray const* array) const override {
    if (!qxIsCell(array)) factory::errorMustBeCellArray();
    return array;
  }
};

// "char", "double" or "logical".
class PlainType final : public ArrayType {
 public:
  explicit PlainType(qxClassID id)
      : ArrayType(qxClassNameFromID(id), qxCreateNumericMatrix(0, 0, id, qxREAL)), id_(id) {}

 private:
  qxArray const* conform(qxArray const* array) const override {
    bool const convertible = id_ == qxCHAR_CLASS ? qxIsChar(array) : holdsNumbers(array);
    if (!convertible || (id_ == qxLOGICAL_CLASS && qxIsComplex(array))) refuse(array);
    return qxMustBe(array, id_);
  }

  qxClassID id_;
};

// A class name, alone or with a word for the size.
struct ClassTypeName {
  explicit ClassTypeName(std::string const& text) : className(text.substr(0, text.find(' '))) {
    size = text.substr(className.size());
  }

  std::string className;
  std::string size;
};

class ClassType final : public ArrayType {
 public:
  explicit ClassType(COSNameID name)
      : ArrayType(name, omCreateVCOSMatrix(0, 0, ClassTypeName(name.str()).className)), parts_(name.str()) {}
  bool canContainInterfaces() const override { return true; }

 private:
  qxArray const* conform(qxArray const* array) const override {
    if (!hasClass(array) || !hasSize(array)) refuse(array);
    return array;
  }

  bool hasClass(qxArray const* array) const {
    if (qxIsA(array, parts_.className.c_str())) return true;
    COSClass* const actual = omGetClassOfArray(array);
    return actual && !COSClass::getClass(parts_.className) &&
           std::ranges::any_of(actual->getLineage(),
                               [&](COSClass* each) { return each->getName() == parts_.className; });
  }

  bool hasSize(qxArray const* array) const {
    if (parts_.size == " scalar") return qxIsScalar(array);
    if (parts_.size != " vector" || qxIsEmpty(array)) return true;
    return qxGetNumberOfDimensions(array) == 2 && (qxGetM(array) == 1 || qxGetN(array) == 1);
  }

  ClassTypeName parts_;
};

// ---- The repository

struct Repository {
  using Types = std::unordered_map<std::string_view, std::unique_ptr<COSDataType>>;

  Repository() {
    add(std::make_unique<ScalarType<bool>>());
    add(std::make_unique<ScalarType<std::int32_t>>());
    add(std::make_unique<ScalarType<std::uint32_t>>());
    add(std::make_unique<ScalarType<std::int64_t>>());
    add(std::make_unique<ScalarType<std::uint64_t>>());
    add(std::make_unique<ScalarType<double>>());
    add(std::make_unique<AnyType>());
    add(std::make_unique<CellType>());
    for (qxClassID const id : {qxCHAR_CLASS, qxDOUBLE_CLASS, qxLOGICAL_CLASS})
      add(std::make_unique<PlainType>(id));
  }

  COSDataType* add(std::unique_ptr<COSDataType> type) {
    std::string_view const name = type->getName();
    auto const [place, added] = registered.try_emplace(name, std::move(type));
    addedTypes += added;
    return place->second.get();
  }

  COSDataType* find(COSNameID name) const {
    auto const found = registered.find(name.str());
    return found == registered.end() ? nullptr : found->second.get();
  }

  COSDataType* classType(COSNameID name) {
    auto& type = classTypes[name.str()];
    if (!type) type = std::make_unique<ClassType>(name);
    return type.get();
  }

  Types registered;
  Types classTypes;  // kept apart, so that mentioning a name does not take it
  std::size_t addedTypes = 0;
};

void lookUp(std::vector<COSMethodSignature::Parameter> const& parameters, std::vector<COSDataType*>& types) {
  types.clear();
  for (auto const& parameter : parameters) types.push_back(COSDataTypePtr(parameter.type).get());
}

// Never destroyed: descriptions in modules refer to types until the process has ended.
Repository& repository() {
  static auto* const instance = new Repository;
  return *instance;
}

}  // namespace

COSDataType::~COSDataType() = default;

COSValue COSDataType::duplicateValue(COSValue value) const {
  return holdsArray() ? matrix::adopt(qxDuplicateArray(value.array())).release() : value;
}

void COSDataType::releaseValue(COSValue value) const {
  if (holdsArray()) qxDestroyArray(value.array());
}

void COSDataType::refuse(qxArray const* array) const {
  raise("wrongType", "A " + std::to_string(qxGetM(array)) + "-by-" + std::to_string(qxGetN(array)) + " " +
                         qxGetClassName(array) + " array is no value of the type \"" + name_.str() + "\".");
}

COSDataTypePtr::COSDataTypePtr(COSNameID name) : type_(repository().find(name)) {
  if (!type_) type_ = repository().classType(name);
}

COSMethodSignature::Types const& typesOf(COSMethodSignature const& signature) {
  COSMethodSignature::Types& types = signature.lookedUpTypes();
  std::size_t const addedTypes = repository().addedTypes;
  if (!types.current || types.addedTypes != addedTypes) {
    lookUp(signature.getInputs(), types.inputs);
    lookUp(signature.getOutputs(), types.outputs);
    types.addedTypes = addedTypes;
    types.current = true;
  }
  return types;
}

COSDataTypePtr COSTypeRepository::getType(COSNameID name) {
  bool const known = repository().find(name) || COSClass::getClass(ClassTypeName(name.str()).className);
  return known ? COSDataTypePtr(name) : COSDataTypePtr();
}

COSDataTypePtr COSTypeRepository::addType(std::unique_ptr<COSDataType> type) {
  return COSDataTypePtr(repository().add(std::move(type)));
}

}  // namespace vcos
