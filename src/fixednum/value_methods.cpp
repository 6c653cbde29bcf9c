#include "fixednum/value_methods.hpp"

#include <cmath>

#include "fixednum/arguments.hpp"
#include "platform/arrays/print.hpp"

namespace fixednum {
namespace {

// Unlike readDataType, it takes only whole numbers, and only 0 and 1 as signedness.
fxpDataTypeProp readExactDataType(COSValue const* inputs) {
  auto const integer = [&](int i) { return Utils::getInt32ScalarValueFromQxArray(inputs[i].array()); };
  int const isSigned = integer(0);
  if (isSigned != 0 && isSigned != 1) throwError(fixed::fi::invalidConstructorSignedValue());
  return {.isSigned = isSigned,
          .wordLength = toWordLength(integer(1)),
          .fixedExponent = toFixedExponent(integer(2))};
}

Number* construct(std::span<COSValue const> inputs) {
  std::size_t const count = inputs.size();
  if (count == 2 || count == 3 || count > 6) throwError(fixed::fi::InvalidFiConstructorUse());
  qxArray* const value = Utils::checkAndReturnNumericQxArrayFromCOSValue(inputs[0]);
  fxpDataTypeProp const type = count > 1 ? readExactDataType(&inputs[1]) : fxpDataTypeProp();
  auto const rounding = count > 4 ? readRounding(inputs[4].array()) : FXP_ROUND_NEAREST;
  auto const overflow = count > 5 ? readOverflow(inputs[5].array()) : FXP_OVERFLOW_SATURATE;
  if (!Utils::isQxFixedBinaryScaling(value))
    return Utils::createNumberFromQxArrayValue(value, type, rounding, overflow);
  return count == 1 ? new Number(numberOf(value)) : new Number(numberOf(value), type, rounding, overflow);
}

double extent(Number::Shape shape, double dimension) {
  return dimension <= shape.size() ? shape[toCount(dimension) - 1] : 1;
}

double readDimension(qxArray const* array) {
  double const dimension = qxIsRealScalar(array) ? qxGetScalar(array) : 0;
  if (!std::isfinite(dimension) || dimension != std::floor(dimension) || dimension < 1)
    throwError(fixed::fi::DimensionMustBePositiveInteger());
  return dimension;
}

}  // namespace

void BinaryScalingConstructor::invoke(vcos::COSClient const*, int&, COSValue* outputs, int inputCount,
                                      COSValue const* inputs) const {
  if (inputCount > 0)
    Utils::setNumberIntoQxArrayCOSValue(construct({inputs, inputs + inputCount}), outputs[0]);
}

void BinaryScalingMethodReinterpretCastImpl::invoke(vcos::COSClient const*, int& outputCount,
                                                    COSValue* outputs, int, COSValue const* inputs) const {
  outputCount = 1;
  outputs[0] = wrap(numberOf(inputs[0]).reinterpretCast(readDataType(inputs + 1)));
}

void BinaryScalingBinaryOperationQxArrayInputsFiOutput::invoke(vcos::COSClient const*, int& outputCount,
                                                               COSValue* outputs, int,
                                                               COSValue const* inputs) const {
  outputCount = 1;
  if (!qxIsA(inputs[0].array(), kNumberClass)) throwError(fixed::fi::invalidSyntax(getName()));
  Number const& a = numberOf(inputs[0]);
  std::unique_ptr<Number> converted;
  if (!qxIsA(inputs[1].array(), kNumberClass)) {
    converted.reset(
        Utils::createNumberFromQxArrayValue(Utils::checkAndReturnNumericQxArrayFromCOSValue(inputs[1]),
                                            a.getDataType(), FXP_ROUND_NEAREST, FXP_OVERFLOW_SATURATE));
  }
  Number const& b = converted ? *converted : numberOf(inputs[1]);
  outputs[0] = wrap(withDimAgree([&] { return doBinaryOperation(a, b); }));
}

void BinaryScalingMethodDivideImpl::invoke(vcos::COSClient const*, int& outputCount, COSValue* outputs, int,
                                           COSValue const* inputs) const {
  outputCount = 1;
  Number const& a = numberOf(inputs[0]);
  Number const& b = numberOf(inputs[1]);
  fxpDataTypeProp const type = readDataType(inputs + 2);
  outputs[0] = wrap(withDimAgree([&] { return Number::arrayDivide(a, b, type); }));
}

void BinaryScalingMethodRelOps::invoke(vcos::COSClient const*, int& outputCount, COSValue* outputs, int,
                                       COSValue const* inputs) const {
  outputCount = 1;
  Number const& a = numberOf(inputs[0]);
  Number const& b = numberOf(inputs[1]);
  if (!a.isScalar() && !b.isScalar() && !a.isSameSize(b)) throwError(fixed::fi::DimAgree());
  Number::Shape const shape = (a.isScalar() ? b : a).getShape();
  matrix::unique_array results = matrix::adopt(qxCreateLogicalArray(shape.size(), shape.data()));
  doRelOp(a, b, matrix::real<bool>(results.get()).data());
  outputs[0] = matrix::to_vexor(std::move(results));
}

void BinaryScalingMethodSize::invoke(vcos::COSClient const*, int& outputCount, COSValue* outputs,
                                     int inputCount, COSValue const* inputs) const {
  outputCount = std::max(outputCount, 1);
  Number& number = numberOf(inputs[0]);
  Number::Shape const shape = number.getShape();
  if (inputCount > 2) throwError(fixed::fi::tooManyInputs());
  if (inputCount == 2) {
    if (outputCount > 1) throwError(fixed::fi::tooManyOutputs());
    outputs[0] = qxCreateDoubleScalar(extent(shape, readDimension(inputs[1].array())));
  } else if (outputCount == 1) {
    outputs[0] = Utils::getDims(&number);
  } else {
    double rest = 1;
    for (std::size_t i = outputCount - 1; i < shape.size(); ++i) rest *= shape[i];
    for (int i = 1; i <= outputCount; ++i)
      outputs[i - 1] = qxCreateDoubleScalar(i < outputCount ? extent(shape, i) : rest);
  }
}

void BinaryScalingMethodReshapeImpl::invoke(vcos::COSClient const*, int& outputCount, COSValue* outputs, int,
                                            COSValue const* inputs) const {
  outputCount = 1;
  Number result = numberOf(inputs[0]);
  std::vector<std::size_t> const sizes = readSizes(inputs[1].array());
  if (sizes.size() < 2 || !Number::hasProduct(sizes, result.getNumberOfElements()))
    throwError(fixed::fi::DimAgree());
  result.setNDims(sizes.size());
  result.setDims(sizes.data());
  outputs[0] = wrap(std::move(result));
}

void BinaryScalingMethodDisp::invoke(vcos::COSClient const*, int&, COSValue*, int,
                                     COSValue const* inputs) const {
  Number& number = numberOf(inputs[0]);
  if (number.isEmpty()) {
    xfnPrintf("     []\n\n");
  } else {
    ioPrintMatrixCompact(matrix::adopt(Utils::getQxRWDoubleValues(&number)).get());
  }
  xfnPrintf("          DataTypeMode: %s", "Fixed-point: binary point scaling");
  xfnPrintf("\n            Signedness: %s", number.isSigned() ? "Signed" : "Unsigned");
  xfnPrintf("\n            WordLength: %d", number.getWordLength());
  xfnPrintf("\n        FractionLength: %lld", number.getFractionLength());
  xfnPrintf("\n");
}

}  // namespace fixednum
