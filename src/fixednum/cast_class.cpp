/*
 * Provides the conversion object class: its construction from signedness, lengths and modes, its
 * properties, and its use by indexing. createCast makes the native object for both the constructor
 * and the default instance, so the two share their defaults. Indexing with parentheses goes to
 * CastMethodSubsref::apply, which runs the native Cast on one fixed-point element; other kinds of
 * indexing get the built-in behaviour.
 */
#include "fixednum/arguments.hpp"
#include "fixednum/bound_members.hpp"
#include "fixednum/classes.hpp"
#include "fixednum/core_client.hpp"
#include "fixednum/index_struct.hpp"
#include "fixednum/native_method.hpp"

namespace fixednum {
namespace {

// The constructor builds from no inputs, or from signedness, word length, fraction length, and optionally
// rounding and overflow. Other counts build nothing, and leave the class's own new instance as the result.
bool constructs(std::size_t inputCount) { return inputCount == 0 || (inputCount >= 3 && inputCount <= 5); }

// The count must be zero or at least three, because readDataType receives only a pointer and
// cannot see how many inputs there are. constructs() ensures this for the constructor. With four
// inputs the rounding comes from inputs[3] and the overflow stays at wrap; with none, the default
// type, floor and wrap apply. The caller owns the result.
Cast* createCast(std::span<COSValue const> inputs) {
  std::size_t const count = inputs.size();
  fxpDataTypeProp const type = count > 0 ? readDataType(inputs.data()) : fxpDataTypeProp();
  auto const rounding = count > 3 ? readRounding(inputs[3].array()) : FXP_ROUND_FLOOR;
  auto const overflow = count > 4 ? readOverflow(inputs[4].array()) : FXP_OVERFLOW_WRAP;
  return new Cast(type, VCOSNumberFxpCoreClientInterface::mInstance, rounding, overflow);
}

struct CastConstructor final : Named<"Cast", MethodWithSignature> {
  CastConstructor() : Named({"any", kOptional}, {kCastClass}) {}

  void invoke(vcos::COSClient const*, int&, COSValue* outputs, int inputCount,
              COSValue const* inputs) const override {
    if (!constructs(static_cast<std::size_t>(inputCount))) return;
    outputs[0] = Utils::createQxArrayCOSValueFromCast(createCast({inputs, inputs + inputCount}));
  }
};

// Lists the object among its inputs, unlike the methods derived from BinaryScalingMethodInfo,
// because MethodWithSignature implies none.
struct CastMethodSubsref final : Named<"subsref", MethodWithSignature> {
  CastMethodSubsref() : Named({kCastClass, "any"}, {"any"}) {}

  void invoke(vcos::COSClient const*, int& outputCount, COSValue* outputs, int,
              COSValue const* inputs) const override {
    outputCount = 1;
    IndexLevel const level(inputs[1].array());
    outputs[0] = level.kind == u'(' ? apply(inputs[0], level.subs) : builtinSubsref(inputs[0], inputs[1]);
  }

  // Null unless there is one subscript of one element; the elements of a number are its own, not the
  // object's.
  static qxArray* apply(COSValue self, qxArray const* subs) {
    // The tests run from left to right, so the cell is opened only once it is known to be a cell
    // with a single entry.
    qxArray* const operand = qxIsCell(subs) && qxIsScalar(subs) ? qxGetCell(subs, 0) : nullptr;
    if (!operand || !holdsOneElement(operand)) return nullptr;
    // A plain numeric value is not converted: indexing with 3.7 gives 3.7 back. It is duplicated
    // because the original belongs to the subscript cell.
    if (qxIsNumeric(operand)) return qxDuplicateArray(operand);
    // Uses the first object if self is an array of them.
    vcos::COSInterfacePtr const object = vcos::omGetArrayElement(self.array(), 0);
    void const* const cast = object ? object->getNativeData(kCastClass) : nullptr;
    if (!cast) throwError(fixed::fi::InvalidFixedNumberInput());
    return wrap((*static_cast<Cast const*>(cast))(numberOf(operand)));
  }

  // A fixed-point array is one object however many elements it has, so a 1x5 number passes the
  // first test and is turned down only by the last. An object without a native number counts as
  // not holding one element.
  static bool holdsOneElement(qxArray const* operand) {
    if (!qxIsScalar(operand)) return false;
    if (!Utils::isQxFixedBinaryScaling(operand)) return true;
    Number const* const number = Utils::getNumberFromQxArray(operand);
    return number && number->isScalar();
  }
};

// This getter is a free function because both accessors of a CPropMethods must be, and the setter
// needs to pass its value through toWordLength first.
int getWordLength(Cast* cast) { return cast->getWordLength(); }
void setWordLength(Cast* cast, int wordLength) { cast->setWordLength(toWordLength(wordLength)); }

}  // namespace

// Gives the same conversion as the constructor without inputs. The object is later deleted by
// ValueClassInfo<Cast>.
void* CastClassInfo::allocateInstance(vcos::COSInterface*) { return createCast({}); }

void CastClassInfo::initializeClass(vcos::COSClass* theClass, vcos::COSClient const*) {
  using namespace vcos;
  constexpr MemberAccess kPublic = MemberAccess::kPublic;
  // Unlike the type properties of "fixed.BinaryScaling", these may be written publicly and also
  // set at initialization, so a conversion can be adjusted after it was built.
  constexpr std::uint32_t kAttributes = kPropBasics | kPropInitAllowed | kPropCopyAllowed | kPropVisible;

  theClass->addProperty<Cast, bool>("Signed", "int32 scalar", {&Cast::isSigned, &Cast::setIsSigned}, kPublic,
                                    kPublic, kAttributes, "Signedness");
  theClass->addCProperty<Cast*, int>("WordLength", "int32 scalar", {getWordLength, setWordLength}, kPublic,
                                     kPublic, kAttributes, "WordLength");
  theClass->addProperty<Cast, int>("FractionLength", "int32 scalar",
                                   {&Cast::getFractionLength, &Cast::setFractionLength}, kPublic, kPublic,
                                   kAttributes, "FractionLength");
  // COSPropT looks the type up by name while the property is being added and uses it at once, so
  // the rounding enumeration must be known to the class system by then. The same holds for the
  // overflow one below.
  theClass->addCProperty<Cast*, fxpModeRounding_tag>("RoundingMethod", Utils::getRoundModeEnum()->getNameID(),
                                                     {Utils::getRoundingMethod, Utils::setRoundingMethod},
                                                     kPublic, kPublic, kAttributes, "Rounding Method");
  theClass->addCProperty<Cast*, fxpModeOverflow_tag>(
      "OverflowAction", Utils::getOverflowModeEnum()->getNameID(),
      {Utils::getOverflowAction, Utils::setOverflowAction}, kPublic, kPublic, kAttributes, "OverflowAction");
  addMethods<CastConstructor, CastMethodSubsref>(theClass);
}

}  // namespace fixednum
