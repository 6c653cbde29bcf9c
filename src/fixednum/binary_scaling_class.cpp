/*
 * Sets up the fixed-point array class for the object system: it creates the default native number
 * and registers the base class, the properties and the methods. initializeClass runs the
 * registration helpers one after another on the same class object, and they share no other state.
 * Properties reach the native Number through pairs or triples of accessor functions. Methods come
 * in three kinds: types that bring their own invoke, questions bound directly to a member function
 * of Number, and names that are merely declared here.
 */
#include "fixednum/bit_methods.hpp"
#include "fixednum/bound_members.hpp"
#include "fixednum/classes.hpp"
#include "fixednum/core_client.hpp"
#include "fixednum/forwarded_names.hpp"
#include "fixednum/forwarding.hpp"
#include "fixednum/indexing_methods.hpp"
#include "fixednum/value_methods.hpp"

namespace fixednum {
namespace {

using enum MemberAccess;

// Answers false whatever it is given. It derives from MethodWithSignature, where a signature lists
// every input itself, so no object is needed for the call.
struct BinaryScalingStaticMethodVCOSFiIsOn final : Named<"VCOSEmbeddedFiIsOn", MethodWithSignature> {
  BinaryScalingStaticMethodVCOSFiIsOn() : Named({kOptional}, {"logical"}) {}

  bool isStatic() const override { return true; }
  bool isVisible() const override { return false; }
  void invoke(vcos::COSClient const*, int& outputCount, COSValue* outputs, int,
              COSValue const*) const override {
    // Reports one output even if the caller asked for none, so the answer is still delivered.
    outputCount = 1;
    outputs[0] = qxCreateLogicalScalar(false);
  }
};

// The macro calls do not pass theClass, so the macros can reach it only through this parameter's
// name. Renaming the parameter would break them.
void addForwardedProperties(vcos::COSClass* theClass) {
  FI_FIMATH_PROPERTIES(FI_ADD_READ_ONLY_PROPERTY)
  FI_VALUE_PROPERTIES(FI_ADD_INVISIBLE_READ_WRITE_PROPERTY)
}

void addBoundProperties(vcos::COSClass* theClass) {
  // The three sets differ in two respects. kHidden can be copied but is not visible, kShown adds
  // visibility, and kDerived is neither copied nor visible but marked dependent. With the values
  // in bound_members.hpp they come to 0x3CC, 0xBCC and 0x238C.
  constexpr std::uint32_t kHidden = vcos::kPropBasics | vcos::kPropCopyAllowed;
  constexpr std::uint32_t kShown = kHidden | vcos::kPropVisible;
  constexpr std::uint32_t kDerived = vcos::kPropBasics | vcos::kPropDependent;

  // The two access arguments are for reading and then writing. Both are private for the three size
  // properties, although the attributes mark them as visible; the public way to ask for the
  // dimension count is the "ndims" method bound in addBoundMethods.
  theClass->addCProperty<Number*, double>("ndims", "double scalar", {Utils::getNDims, Utils::setNDims},
                                          kPrivate, kPrivate, kShown, "Number of dimensions");
  // The getter yields an array, so a third accessor is given to release what it handed out. The
  // plain double and bool properties need none.
  theClass->addCProperty<Number*, qxArray*>("dims", "any",
                                            {Utils::getDims, Utils::setDims, Utils::releaseDims}, kPrivate,
                                            kPrivate, kShown, "Dimensions / size");
  theClass->addCProperty<Number*, double>("numels", "double scalar",
                                          {Utils::getNumberOfElements, Utils::setNumberOfElements}, kPrivate,
                                          kPrivate, kShown, "Number of elements");
  // From here to Bias, reading is public and writing private, so outside code can inspect the type
  // of a number but cannot change it through these properties.
  theClass->addProperty<Number, bool>("Signed", "logical scalar", {&Number::isSigned, &Number::setIsSigned},
                                      kPublic, kPrivate, kShown, "Signedness");
  // Free functions stand between the property and Number here because the property's value is a
  // double, as "double scalar" says. Members whose types already match are bound directly with
  // addProperty.
  theClass->addCProperty<Number*, double>("WordLength", "double scalar",
                                          {Utils::getWordLengthAsDouble, Utils::setWordLengthFromDouble},
                                          kPublic, kPrivate, kShown, "WordLength");
  theClass->addCProperty<Number*, double>(
      "FixedExponent", "double scalar", {Utils::getFixedExponentAsDouble, Utils::setFixedExponentFromDouble},
      kPublic, kPrivate, kShown, "FixedExponent");
  theClass->addProperty<Number, double>(
      "SlopeAdjustmentFactor", "double scalar",
      {&Number::getSlopeAdjustmentFactor, &Number::setSlopeAdjustmentFactor}, kPublic, kPrivate, kShown,
      "SlopeAdjustmentFactor");
  theClass->addProperty<Number, double>("Bias", "double scalar", {&Number::getBias, &Number::setBias},
                                        kPublic, kPrivate, kShown, "Bias");
  // Both names share the same accessors and so the same stored integers: a write through one is
  // seen through the other. They are public both ways but left out of the visible properties.
  for (char const* const name : {"SIArray", "tesselarray"}) {
    theClass->addCProperty<Number*, qxArray*>(
        name, "any", {Utils::getQxSIArray, Utils::setQxSIArray, Utils::releaseQxSIArray}, kPublic, kPublic,
        kHidden, "Stored Integer Array");
  }
  // Computed from the stored integers, hence dependent. It lacks kPropCopyAllowed, whereas SIArray
  // has it.
  theClass->addCProperty<Number*, qxArray*>(
      "hex_underconstruction", "any", {Utils::getHexValue, Utils::setHexValue, Utils::releaseHexValue},
      kPublic, kPublic, kDerived, "Hexadecimal representation of the stored integer array");
}

// Each listed type carries its own name, signature and invoke, so a further method needs only its
// type added to one of these lists.
void addNativeMethods(vcos::COSClass* theClass) {
  addMethods<BinaryScalingConstructor, BinaryScalingMethodDouble, BinaryScalingMethodSingle,
             BinaryScalingMethodInt, BinaryScalingMethodReinterpretCastImpl, BinaryScalingMethodStripScaling,
             BinaryScalingMethodSubsref, BinaryScalingMethodSubsasgn, BinaryScalingMethodDisp>(theClass);
  addMethods<BinaryScalingMethodPlus, BinaryScalingMethodMinus, BinaryScalingMethodTimes,
             BinaryScalingMethodDivideImpl, BinaryScalingMethodEq, BinaryScalingMethodNe,
             BinaryScalingMethodLt, BinaryScalingMethodGt, BinaryScalingMethodLe, BinaryScalingMethodGe>(
      theClass);
  addMethods<BinaryScalingMethodReal, BinaryScalingMethodImag, BinaryScalingMethodSize,
             BinaryScalingMethodIsReal, BinaryScalingMethodIsNumeric, BinaryScalingMethodSubsasgnAndGrow,
             BinaryScalingMethodTranspose, BinaryScalingMethodCTranspose, BinaryScalingMethodReshapeImpl>(
      theClass);
  addMethods<BinaryScalingMethodBitand, BinaryScalingMethodBitor, BinaryScalingMethodBitxor,
             BinaryScalingMethodBitsra, BinaryScalingMethodBitsrl, BinaryScalingMethodBitsll,
             BinaryScalingMethodBitshift, BinaryScalingMethodBitrol, BinaryScalingMethodBitror,
             BinaryScalingMethodBitcmp, BinaryScalingMethodBitget, BinaryScalingMethodBitset,
             BinaryScalingMethodGetmsb, BinaryScalingMethodGetlsb>(theClass);
  addMethods<BinaryScalingStaticMethodVCOSFiIsOn>(theClass);
}

// Binds a question to the number: a bool answer becomes a logical, a count a double.
template <auto question>
void addQuestion(vcos::COSClass* theClass, char const* name) {
  // The choice is made at compile time from the return type of the member function. isRow returns
  // bool and gives a logical scalar; a count of 12 elements is given as the double 12.0.
  constexpr bool kIsYesOrNo = std::is_same_v<std::invoke_result_t<decltype(question), Number>, bool>;
  using Answer = std::conditional_t<kIsYesOrNo, bool, double>;
  char const* const type = kIsYesOrNo ? "logical" : "double";
  // The lambda captures nothing, since the question is a template argument. That is what lets it
  // convert to the plain function pointer that addMethod takes.
  auto const answer = [](Number* number, int, COSValue* outputs, int, COSValue const*) {
    outputs[0] = matrix::to_vexor(matrix::scalar<Answer>((number->*question)()));
  };
  // The address of the local variable is enough because the type list is read only while the
  // method is being built. No inputs are listed, as COSMethodBase adds the object itself. The
  // final true selects the variant that also answers when no output was requested, which matters
  // because the lambda writes outputs[0] unconditionally.
  theClass->addMethod<Number*>(name, kPublic, 1, &type, 0, nullptr, answer, true);
}

void addBoundMethods(vcos::COSClass* theClass) {
  addQuestion<&Number::getNDims>(theClass, "ndims");
  addQuestion<&Number::getNumberOfElements>(theClass, "numberofelements");
  addQuestion<&Number::isColumn>(theClass, "iscolumn");
  addQuestion<&Number::isRow>(theClass, "isrow");
  addQuestion<&Number::isScalar>(theClass, "isscalar");
  addQuestion<&Number::isVector>(theClass, "isvector");
  addQuestion<&Number::isEmpty>(theClass, "isempty");
  addQuestion<&Number::isFixed>(theClass, "isfixed");
  addQuestion<&Number::isBoolean>(theClass, "isboolean");
}

// Only names and access are registered here; no native function is attached to them.
void declareInterpreterMethods(vcos::COSClass* theClass) {
  for (char const* const name : {"length", "end", "horzcat", "vertcat", "divide", "reinterpretcast",
                                 "logical", "vcosToLfi", "fimathSetImpl"})
    theClass->declareMethod(name, kPublic, false);
  theClass->declareMethod("unlimitedWordLengthFimath", kPublic, true);
}

}  // namespace

// Starts as a real scalar zero of the default data type, rounding to nearest and saturating. It
// must come from a plain new of Number, because ValueClassInfo::deallocateInstance deletes it as
// one.
void* BinaryScalingClassInfo::allocateInstance(vcos::COSInterface*) {
  return new Number(0.0, fxpDataTypeProp(), VCOSNumberFxpCoreClientInterface::mInstance, FXP_ROUND_NEAREST,
                    FXP_OVERFLOW_SATURATE);
}

void BinaryScalingClassInfo::initializeClass(vcos::COSClass* theClass, vcos::COSClient const*) {
  theClass->addSuperclass(kAbstractClass, true, false, true);
  addForwardedProperties(theClass);
  addBoundProperties(theClass);
  addNativeMethods(theClass);
  addBoundMethods(theClass);
  declareInterpreterMethods(theClass);
}

}  // namespace fixednum
