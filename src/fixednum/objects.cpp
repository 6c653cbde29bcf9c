// Numbers and casts on their way into objects and out of them, and the accessors of their plain properties.

#include "fixednum/arguments.hpp"

using namespace fixednum;

namespace {

template <class Native>
void replaceNative(vcos::COSInterface& object, std::unique_ptr<Native> native) {
  vcos::COSNameID const className = object.getObjectClass()->getNameID();
  auto* const previous = static_cast<Native*>(object.getNativeData(className));
  object.setNativeData(className, native.get());
  static_cast<void>(native.release());  // the object owns it now
  delete previous;
}

template <class Native>
qxArray* wrapNative(vcos::COSNameID className, std::unique_ptr<Native> native) {
  Utils::declareClasses();
  vcos::COSInterfacePtr const object = vcos::COSClass::getClass(className)->newInstance();
  replaceNative(*object, std::move(native));
  qxArray* const array = vcos::omCreateVCOSMatrix(1, 1, className);
  vcos::omSetArrayElement(array, 0, object);
  return array;
}

vcos::COSInterfacePtr numberObject(qxArray const* array) {
  if (!Utils::isQxFixedBinaryScaling(array)) throwError(fixed::fi::InvalidFixedNumberInput());
  return vcos::omGetArrayElement(array, 0);
}

}  // namespace

bool VCOSNumberUtils::isQxFixedBinaryScaling(qxArray const* array) {
  if (!vcos::omIsVCOS(array) || qxIsEmpty(array)) return false;
  vcos::COSInterfacePtr const object = vcos::omGetArrayElement(array, 0);
  return object && object->getObjectClass()->getShortName() == std::string_view("BinaryScaling");
}

bool VCOSNumberUtils::isCosValueFixedBinaryScaling(COSValue value) {
  return isQxFixedBinaryScaling(value.array());
}

Number* VCOSNumberUtils::getNumberFromQxArray(qxArray const* array) {
  vcos::COSInterfacePtr const object = numberObject(array);
  void* const number = object->getNativeData(object->getObjectClass()->getNameID());
  if (!number) throwError(fixed::fi::InvalidFixedNumberInput());
  return static_cast<Number*>(number);
}

Number* VCOSNumberUtils::getNumberFromCOSValue(COSValue value) { return getNumberFromQxArray(value.array()); }

qxArray* VCOSNumberUtils::createQxArrayCOSValueFromNumber(Number* number) {
  return wrapNative(kNumberClass, std::unique_ptr<Number>(number));
}

qxArray* VCOSNumberUtils::createQxArrayCOSValueFromCast(Cast* cast) {
  return wrapNative(kCastClass, std::unique_ptr<Cast>(cast));
}

void VCOSNumberUtils::setNumberIntoQxArrayCOSValue(Number* number, COSValue const& value) {
  std::unique_ptr<Number> owned(number);
  replaceNative(*numberObject(value.array()), std::move(owned));
}

void VCOSNumberUtils::deleteNumberInCOSValue(COSValue const& value) {
  setNumberIntoQxArrayCOSValue(nullptr, value);
}

// ---- Accessors

double VCOSNumberUtils::getNumberOfElements(Number* number) { return number->getNumberOfElements(); }

void VCOSNumberUtils::setNumberOfElements(Number* number, double count) {
  number->setNumberOfElements(toCount(count));
}

double VCOSNumberUtils::getNDims(Number* number) { return number->getNDims(); }

void VCOSNumberUtils::setNDims(Number* number, double ndims) { number->setNDims(toCount(ndims)); }

qxArray* VCOSNumberUtils::getDims(Number* number) {
  qxArray* const dims = qxCreateDoubleMatrix(1, number->getNDims(), qxREAL);
  std::copy_n(number->getDims(), number->getNDims(), matrix::real<double>(dims).begin());
  return dims;
}

void VCOSNumberUtils::setDims(Number* number, qxArray* dims) {
  std::vector<std::size_t> const sizes = readSizes(dims);
  if (sizes.size() != number->getNDims()) throwError(fixed::fi::DimAgree());
  number->setDims(sizes.data());
}

void VCOSNumberUtils::releaseDims(Number*, qxArray* dims) { qxDestroyArray(dims); }

double VCOSNumberUtils::getWordLengthAsDouble(Number* number) { return number->getWordLength(); }

void VCOSNumberUtils::setWordLengthFromDouble(Number* number, double wordLength) {
  number->setWordLength(toWordLength(wordLength));
}

double VCOSNumberUtils::getFixedExponentAsDouble(Number* number) { return number->getFixedExponent(); }

void VCOSNumberUtils::setFixedExponentFromDouble(Number* number, double exponent) {
  number->setFixedExponent(toInt32(exponent));
}

int VCOSNumberUtils::getIsComplex(Number* number) { return number->isComplex(); }

void VCOSNumberUtils::setIsComplex(Number* number, int complex) {
  number->setDataTypeComplexityAndReAllocateData(number->getDataType(), complex != 0);
}

fxpModeRounding_tag VCOSNumberUtils::getRoundingMethod(Cast* cast) { return cast->getRoundMode(); }

void VCOSNumberUtils::setRoundingMethod(Cast* cast, fxpModeRounding_tag rounding) {
  cast->setRoundMode(rounding);
}

fxpModeOverflow_tag VCOSNumberUtils::getOverflowAction(Cast* cast) { return cast->getOverflowMode(); }

void VCOSNumberUtils::setOverflowAction(Cast* cast, fxpModeOverflow_tag overflow) {
  cast->setOverflowMode(overflow);
}
