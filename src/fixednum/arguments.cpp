/*
 * Turns host arrays into checked C++ values. Numbers are first read as doubles by `readScalar`,
 * and then a converter tests the range before it casts, because casting a double that does not fit
 * an integer is undefined. Mode names are looked up in enumeration types that are registered on
 * first use.
 */
#include "fixednum/arguments.hpp"

#include <climits>
#include <cmath>

#include "fixednum/core_client.hpp"

using namespace fixednum;

namespace {

template <class Mode, class NoMemberError>
Mode readMode(qxArray const* name, vcos::COSDataTypePtr modes, char const* role) {
  if (!qxIsChar(name)) throwError(fixed::fi::InvalidInputNotString(role));
  auto const* const type = vcos::COSDataTypePtrHelper::getObject<vcos::TypedEnumStringType>(modes);
  std::string const text = matrix::get_string(name);
  if (!type->isMember(text)) throwError(NoMemberError());
  // The member's number is cast unchecked, so the names listed in the enumeration must stand in
  // the order of the values of `Mode`.
  return static_cast<Mode>(type->memberValue(text));
}

// The members are numbered from 0.
vcos::COSDataTypePtr enumeration(vcos::COSNameID name, std::initializer_list<char const*> members) {
  using vcos::COSTypeRepository;
  // A type that is already registered is used as it is, so its members are added once.
  if (!COSTypeRepository::getType(name)) {
    auto* const type =
        vcos::TypedEnumStringType::createInstance(COSTypeRepository::getType("uint32 scalar"), name, nullptr);
    for (int value = 0; char const* const member : members) type->addMember(value++, member);
  }
  return vcos::COSDataTypePtr(name);
}

}  // namespace

namespace fixednum {

double readScalar(qxArray const* array) {
  if (qxIsNumeric(array) || qxIsLogical(array)) {
    if (!qxIsScalar(array)) throwError(fixed::fi::inputMustBeScalarInteger());
    return qxGetScalar(array);
  }
  if (!Utils::isQxFixedBinaryScaling(array)) throwError(fixed::fi::InvalidInputNotNumeric());
  Number const& number = *Utils::getNumberFromQxArray(array);
  if (!number.isScalar()) throwError(fixed::fi::inputMustBeScalarInteger());
  return number.getRWDoubleValue();
}

std::int32_t toInt32(double value) {
  // NaN fails both comparisons and so is refused. The bounds lie one outside the range because
  // fractions are cut off afterwards: 2147483647.5 gives 2147483647, but 2147483648 is an error.
  if (!(value > INT32_MIN - 1.0 && value < INT32_MAX + 1.0))
    throwError(fixed::fi::inputMustBeScalarInteger());
  return static_cast<std::int32_t>(value);
}

std::size_t toCount(double value) {
  // By the same rule -0.5 counts as 0, and 2^64 is the first double too large.
  if (!(value > -1 && value < 0x1p64)) throwError(fixed::fi::DimAgree());
  return static_cast<std::size_t>(value);
}

int toWordLength(double value) {
  // The fraction goes before the range test: 8.7 gives 8, while 0.9 becomes 0 and is refused.
  int const length = toInt32(value);
  if (length < 1 || length > VCOSNumberFxpCoreClientInterface::kLongestWord)
    throwError(fixed::fi::InvalidWordLength());
  return length;
}

// A fraction length of 4 is the exponent -4. The negation is done in double, as -2147483648 has no
// int32 opposite; the outer check then refuses it.
int toFixedExponent(double fractionLength) { return toInt32(-static_cast<double>(toInt32(fractionLength))); }

std::vector<std::size_t> readSizes(qxArray const* array) {
  if (!qxIsDouble(array) || qxIsComplex(array) || qxIsSparse(array)) throwError(fixed::fi::DimAgree());
  std::vector<std::size_t> sizes;
  for (double const size : matrix::real<double>(array)) sizes.push_back(toCount(size));
  return sizes;
}

// Braced initializers run in order, so the first bad input decides which error is raised.
fxpDataTypeProp readDataType(COSValue const* inputs) {
  return {.isSigned = readScalar(inputs[0].array()) != 0,
          .wordLength = toWordLength(readScalar(inputs[1].array())),
          .fixedExponent = toFixedExponent(readScalar(inputs[2].array()))};
}

fxpModeRounding_tag readRounding(qxArray const* name) {
  return readMode<fxpModeRounding_tag, fixed::fi::InvalidRoundMode>(name, Utils::getRoundModeEnum(),
                                                                    "RoundMode");
}

fxpModeOverflow_tag readOverflow(qxArray const* name) {
  return readMode<fxpModeOverflow_tag, fixed::fi::InvalidOverflowMode>(name, Utils::getOverflowModeEnum(),
                                                                       "OverflowMode");
}

}  // namespace fixednum

vcos::COSDataTypePtr VCOSNumberUtils::getRoundModeEnum() {
  // "zero" is 0 and "convergent" is 6; `readRounding` relies on these numbers.
  return enumeration("RoundModeEnum",
                     {"zero", "nearest", "ceiling", "floor", "simplest", "round", "convergent"});
}

vcos::COSDataTypePtr VCOSNumberUtils::getOverflowModeEnum() {
  return enumeration("OverflowModeEnum", {"wrap", "saturate"});
}

std::int32_t VCOSNumberUtils::getInt32ScalarValueFromQxArray(qxArray const* array) {
  double const value = readScalar(array);
  bool const hasIntegerClass = qxGetClassID(array) >= qxINT8_CLASS && qxGetClassID(array) <= qxUINT64_CLASS;
  // `readScalar` has already made sure that there is exactly one element, so front() is valid.
  if (hasIntegerClass) return createStdVectorFromQxArray<int>(array).front();
  // Unlike `toInt32` alone, this refuses fractions: 2.5 is an error rather than 2. Infinity passes
  // this test and is caught by the next step.
  if (value != std::floor(value)) throwError(fixed::fi::inputMustBeScalarInteger());
  return toInt32(value);
}

qxArray* VCOSNumberUtils::checkAndReturnNumericQxArrayFromCOSValue(COSValue const& value) {
  // Logical arrays are not numeric here, though `readScalar` takes them.
  if (!qxIsNumeric(value.array()) && !isCosValueFixedBinaryScaling(value))
    throwError(fixed::fi::InvalidInputNotNumeric());
  return value.array();
}
