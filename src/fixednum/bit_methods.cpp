/*
 * Carries out the bit methods on fixed-point arrays by checking the arguments and then handing the
 * work to Number. The invoke functions read the native number from the first input, turn the
 * remaining inputs into numbers, positions or a shift count, and wrap the result as a new object.
 * Operations that change a number in place are given a local copy, which is what keeps the
 * caller's input intact.
 */
#include "fixednum/bit_methods.hpp"

#include "catalogs/fixedmsgs/bitsxx.hpp"

namespace fixednum {
namespace {

// Returns the same reference it was given, so the check can be chained directly into the
// operation.
Number const& requireReal(Number const& number, char const* method) {
  if (number.isComplex()) throwError(fixed::fi::unsupportedComplexArguments(method));
  return number;
}

std::vector<int> readPositions(Number const& number, qxArray const* positions, char const* method) {
  // An empty numeric position list is accepted only for an empty number: a 1x3 number with [] is
  // an error, while an empty number with [] goes on with no positions. This test comes first, so
  // it also decides the error when the number is complex.
  if (!number.isEmpty() && qxIsNumeric(positions) && qxIsEmpty(positions)) throwError(fixed::fi::DimAgree());
  if (number.isComplex() || qxIsComplex(positions))
    throwError(fixed::fi::unsupportedComplexArguments(method));
  return Utils::createStdVectorFromQxArray<int>(positions);
}

std::vector<bool> readBitValues(qxArray const* values, qxArray const* positions) {
  // Shapes must match, not just the counts: 1x3 values with 3x1 positions are an error, and so is
  // a single value for three positions.
  if (qxGetM(values) != qxGetM(positions) || qxGetN(values) != qxGetN(positions))
    throwError(fixed::fi::argSizeMismatch("second", "third", "bitset"));
  return Utils::createStdVectorFromQxArray<bool>(values);
}

// Fills every element with the scalar, so a 2x3 shape gives six copies.
Number repeated(Number const& scalar, Number::Shape shape) {
  Number result = scalar.zeros(shape);
  for (std::size_t i = 0; i < result.getNumberOfElements(); ++i) result[i] = scalar;
  return result;
}

}  // namespace

void BinaryScalingMethodBitOpsTwoFiInputs::invoke(vcos::COSClient const*, int& outputCount, COSValue* outputs,
                                                  int, COSValue const* inputs) const {
  outputCount = 1;
  Number const& a = numberOf(inputs[0]);
  Number const& b = numberOf(inputs[1]);
  // Only the data types are compared here; the sizes are left to the operation.
  if (a.getDataType() != b.getDataType()) throwError(fixed::fi::mismatchedNumericTypes(getName()));
  outputs[0] = wrap(doBitOp(a, b));
}

void BinaryScalingMethodBitShiftOps::invoke(vcos::COSClient const*, int& outputCount, COSValue* outputs, int,
                                            COSValue const* inputs) const {
  outputCount = 1;
  // A copy, because doBitOp changes its argument in place.
  Number result = numberOf(inputs[0]);
  std::int32_t const count = readCount(inputs[1].array());
  // Only the sign is tested here: -2 passes for bitshift but is refused for bitsll, and zero
  // passes for both.
  if (count < 0 && !acceptsNegativeShift) refuseCount();
  doBitOp(result, count);
  outputs[0] = wrap(std::move(result));
}

std::int32_t BinaryScalingMethodBitShiftOps::readCount(qxArray const* array) const {
  try {
    return Utils::getInt32ScalarValueFromQxArray(array);
  } catch (fl::except::IUserException const& error) {
    // The general complaint about a non-integer scalar is replaced by the shift method's own
    // message. Any other user error is passed on.
    if (error.GetID() == "fixed:fi:inputMustBeScalarInteger") refuseCount();
    reraise(error);
  }
}

void BinaryScalingMethodBitShiftOps::refuseCount() const {
  if (acceptsNegativeShift) throwError(fixed::bitsxx::invalidShiftValBitshift());
  throwError(fixed::bitsxx::invalidShiftVal(getName()));
}

void BinaryScalingMethodBitget::invoke(vcos::COSClient const*, int& outputCount, COSValue* outputs, int,
                                       COSValue const* inputs) const {
  outputCount = 1;
  Number const& number = numberOf(inputs[0]);
  std::vector<int> const positions = readPositions(number, inputs[1].array(), getName());
  outputs[0] = wrap(withDimAgree([&] { return number.arrayBitGet(positions); }));
}

void BinaryScalingMethodBitset::invoke(vcos::COSClient const*, int& outputCount, COSValue* outputs,
                                       int inputCount, COSValue const* inputs) const {
  if (inputCount > 3) throwError(fixed::fi::tooManyInputs());
  outputCount = 1;
  Number const& number = numberOf(inputs[0]);
  qxArray const* const where = inputs[1].array();
  std::vector<int> const positions = readPositions(number, where, getName());
  // One number with several positions is first spread over the shape of the positions, so 1x4
  // positions give a 1x4 result with one element per position. Otherwise the result starts as a
  // copy of the number.
  Number result =
      number.isScalar() && positions.size() > 1 ? repeated(number, qxGetDimensions(where)) : number;
  // Without a third input the bits are set; with one, each takes its given value. The values are
  // read inside the lambda, so their size error passes through withDimAgree as well.
  withDimAgree([&] {
    inputCount == 2 ? result.arrayBitSet(positions)
                    : result.arrayBitSet(positions, readBitValues(inputs[2].array(), where));
  });
  outputs[0] = wrap(std::move(result));
}

Number complement(Number const* number) { return Number::arrayBitCmp(*number); }

// The method name is spelled out because a free function has no getName() to ask.
Number mostSignificantBits(Number const* number) { return requireReal(*number, "getmsb").arrayGetMSB(); }

Number leastSignificantBits(Number const* number) { return requireReal(*number, "getlsb").arrayGetLSB(); }

}  // namespace fixednum
