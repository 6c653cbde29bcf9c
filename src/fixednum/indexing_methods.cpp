/*
 * Carries out indexed reads and writes, choosing the route by the kind of the index's first level.
 * Parentheses are first parsed as scalar subscripts, which lead straight to one element; if that
 * fails, the interpreter applies the index to a array of positions, and its answer tells which
 * elements to move. A write that finds its place in the target edits that number and answers a
 * shared copy of the same object, while the others build a new number through assignAnew. Other
 * kinds of index are left to the interpreter, with the arithmetic settings going to a setter of
 * their own.
 */
#include "fixednum/indexing_methods.hpp"

#include <strings.h>

#include <optional>
#include <utility>

#include "fixednum/arguments.hpp"
#include "fixednum/assignment.hpp"
#include "fixednum/forwarded_names.hpp"

namespace fixednum {
namespace {

using std::size_t;

#define FI_TEXT(name) #name,
// The list's macro leaves a comma after each name, so the extra last entry follows on directly.
constexpr char const* kFimathNames[] = {FI_FIMATH_PROPERTIES(FI_TEXT) "CastBeforeSum"};
#undef FI_TEXT

// One or two numeric scalar subscripts, counted from 0.
class ScalarSubscripts {
 public:
  // An empty result means that the subscripts are of another form, not that they are wrong: three
  // subscripts, a colon or a vector all end here, and the caller then takes the general route.
  static std::optional<ScalarSubscripts> parse(qxArray const* subs) {
    size_t const count = qxIsCell(subs) ? qxGetNumberOfElements(subs) : 0;
    if (count != 1 && count != 2) return {};
    ScalarSubscripts result;
    result.linear_ = count == 1;
    for (size_t i = 0; i < count; ++i) {
      qxArray const* const subscript = qxGetCell(subs, i);
      if (!subscript || !qxIsNumeric(subscript) || !qxIsScalar(subscript)) return {};
      double const offset = qxGetScalar(subscript) - 1;
      // Subscript 3 becomes offset 2. Zero, negative numbers, NaN and infinities become SIZE_MAX,
      // which fails the later bounds check; the range test also keeps the cast defined.
      result.offsets_[i] = offset > -1 && offset < 0x1p64 ? static_cast<size_t>(offset) : SIZE_MAX;
    }
    return result;
  }

  // None if it lies outside the number.
  std::optional<size_t> elementOf(Number const& number) const {
    Number::Shape const shape = number.getShape();
    auto const [row, column] = offsets_;
    // Emptiness is tested separately because a 2-by-3-by-0 number would pass both dimension checks
    // without having an element. With a single subscript the column offset stays 0, so the sum
    // below is the row offset alone. In a 2-by-3 number, subscripts (2, 3) give 1 + 2 * 2 = 5.
    bool const inside = linear_ ? row < number.getNumberOfElements()
                                : !number.isEmpty() && row < shape[0] && column < shape[1];
    return inside ? std::optional(row + column * shape[0]) : std::nullopt;
  }

 private:
  size_t offsets_[2] = {};
  bool linear_ = true;
};

// A double array that counts from `first` by `step`.
matrix::unique_array positions(Number::Shape shape, double first, double step) {
  matrix::unique_array array = matrix::create<double>(shape, {});
  // The exchange stores the current value and moves on: four elements from 1 by 1 become 1, 2, 3,
  // 4, and from -1 by -1 they become -1, -2, -3, -4.
  for (double& position : matrix::real<double>(array.get())) position = std::exchange(first, first + step);
  return array;
}

// Only the first level would be applied, and the rest dropped.
void refuseChain(COSValue index) {
  if (!qxIsScalar(index.array())) throwError(fixed::fi::SubsrefBadIndex());
}

Number readElement(Number const& number, ScalarSubscripts const& subscripts) {
  std::optional<size_t> const element = subscripts.elementOf(number);
  if (!element) throwError(fixed::fi::SubsrefBadIndex());
  size_t const scalarShape[] = {1, 1};
  Number result = number.zeros(scalarShape);
  result[0] = number[*element];
  return result;
}

Number readElements(Number const& number, COSValue index) {
  // The interpreter works out both the selection and the shape of the result. For a row of four
  // elements the positions are 0, 1, 2, 3; the index (2:3) picks 1 and 2, and these are the
  // offsets copied below.
  matrix::unique_array const picked =
      callInterpreter("subsref", {positions(number.getShape(), 0, 1).get(), index.array()});
  Number result = number.zeros(qxGetDimensions(picked.get()));
  for (size_t i = 0; double const position : matrix::real<double>(picked.get()))
    result[i++] = number[toCount(position)];
  return result;
}

// The number that an assignment changes; null for an empty array. Any other plain array is refused, since its
// elements would be lost.
Number* targetOf(COSValue array) { return qxIsEmpty(array.array()) ? nullptr : &numberOf(array); }

// What the assignment does, found by making it on positions: see VCOSNumberUtils::subsasgnAndGrow.
matrix::unique_array indexMap(Number const* target, COSValue index, COSValue rightSide) {
  qxArray const* const values = rightSide.array();
  Number::Shape const newShape =
      qxIsA(values, kNumberClass) ? numberOf(rightSide).getShape() : qxGetDimensions(values);
  // Old elements are numbered upward from 1 and new ones downward from -1, so the sign tells the
  // side and 0 names neither. For three elements, x([1 3]) = v turns 1, 2, 3 into -1, 2, -2: the
  // ends come from v and the middle stays.
  matrix::unique_array const oldSide = positions(target ? target->getShape() : Number::Shape(), 1, 1);
  return callInterpreter("subsasgn", {oldSide.get(), index.array(), positions(newShape, -1, -1).get()});
}

// Characters count as their codes. The copy is a temporary of the running call.
COSValue asNumeric(COSValue value) {
  return qxIsChar(value.array()) ? qxMustBe(value.array(), qxDOUBLE_CLASS) : value;
}

qxArray* assignAnew(Number* target, qxArray const* map, COSValue owner, COSValue rightSide) {
  return Utils::createQxArrayCOSValueFromNumber(Utils::subsasgnAndGrow(target, map, owner, rightSide));
}

void assignElement(Number& target, size_t element, COSValue rightSide) {
  qxArray const* const array = rightSide.array();
  // An object is judged by the number it holds, so one with an empty number is refused here; it
  // does not count as a deletion.
  bool const isScalar =
      qxIsA(array, kNumberClass) ? numberOf(rightSide).isScalar() : qxIsNumeric(array) && qxIsScalar(array);
  if (!isScalar) throwError(fixed::fi::IndexAssignElementCountMismatch());
  RightSide const value(array);
  value.prepare(target);
  value.assign(target[element], 0);
}

}  // namespace

void BinaryScalingMethodSubsref::invoke(vcos::COSClient const*, int& outputCount, COSValue* outputs, int,
                                        COSValue const* inputs) const {
  // Only outputs[0] is ever written, so the count is fixed at one whatever the caller asked for.
  outputCount = 1;
  IndexLevel const level(inputs[1].array());
  if (level.kind != u'(') {
    outputs[0] = builtinSubsref(inputs[0], inputs[1]);
    return;
  }
  refuseChain(inputs[1]);
  Number const& number = numberOf(inputs[0]);
  auto const scalars = ScalarSubscripts::parse(level.subs);
  outputs[0] = wrap(scalars ? readElement(number, *scalars) : readElements(number, inputs[1]));
}

void BinaryScalingMethodSubsasgn::invoke(vcos::COSClient const*, int&, COSValue* outputs, int,
                                         COSValue const* inputs) const {
  IndexLevel const level(inputs[1].array());
  if (level.kind == u'(') {
    refuseChain(inputs[1]);
    if (!subsasgnScalarIndexing(level, inputs, outputs)) subsasgnGeneralIndexing(inputs, outputs);
  } else if (fimathPropertyBeingSet(level)) {
    outputs[0] = matrix::to_vexor(
        callInterpreter("fimathSetImpl", {inputs[0].array(), level.subs, inputs[2].array()}));
  } else {
    builtinSubsasgn(inputs[0], inputs[1], inputs[2]);
    // The built-in call has no output but changes the object in place, so that same object is
    // answered.
    outputs[0] = qxCreateSharedDataCopy(inputs[0].array());
  }
}

bool BinaryScalingMethodSubsasgn::fimathPropertyBeingSet(IndexLevel const& level) {
  if (level.kind != u'.' || !qxIsChar(level.subs)) return false;
  std::string const name = matrix::get_string(level.subs);
  return std::ranges::any_of(kFimathNames, [&](std::string_view known) {
    // Case does not matter, so "roundmode" finds RoundMode. The lengths are compared first because
    // strcasecmp stops at a null character, and a name with one inside could otherwise match by
    // its beginning.
    return known.size() == name.size() && strcasecmp(known.data(), name.c_str()) == 0;
  });
}

bool BinaryScalingMethodSubsasgn::subsasgnScalarIndexing(IndexLevel const& level, COSValue const* inputs,
                                                         COSValue* outputs) {
  auto const scalars = ScalarSubscripts::parse(level.subs);
  // Nothing has been changed or written yet, so the general route can start afresh from the same
  // inputs.
  if (!scalars) return false;
  Number* const target = targetOf(inputs[0]);
  bool const deletes = qxIsEmpty(inputs[2].array());  // an object is 1-by-1, whatever number it holds
  // The direct write needs a target, a right side that is not a deletion, and a place inside the
  // number. Anything else goes through the map, such as x(5) = v on three elements, where the
  // interpreter decides how the array grows or refuses the subscript.
  if (auto const element = target && !deletes ? scalars->elementOf(*target) : std::nullopt) {
    assignElement(*target, *element, inputs[2]);
    outputs[0] = qxCreateSharedDataCopy(inputs[0].array());
  } else {
    // The map depends only on the shape of the right side, so the unconverted input serves for it;
    // the values need the numeric form.
    outputs[0] =
        assignAnew(target, indexMap(target, inputs[1], inputs[2]).get(), inputs[0], asNumeric(inputs[2]));
  }
  return true;
}

void BinaryScalingMethodSubsasgn::subsasgnGeneralIndexing(COSValue const* inputs, COSValue* outputs) {
  Number* const target = targetOf(inputs[0]);
  COSValue const rightSide = asNumeric(inputs[2]);
  matrix::unique_array const map = indexMap(target, inputs[1], rightSide);
  // If the map has the target's own shape, the old elements keep their places and only the new
  // ones need writing. On a row of three, x([1 3]) = v qualifies, while x([1 5]) = v gives a
  // longer map and needs a new number.
  if (target && target->hasShape(qxGetDimensions(map.get()))) {
    assignInPlace(*target, map.get(), RightSide(rightSide.array()));
    outputs[0] = qxCreateSharedDataCopy(inputs[0].array());
  } else {
    outputs[0] = assignAnew(target, map.get(), inputs[0], rightSide);
  }
}

void BinaryScalingMethodSubsasgnAndGrow::invoke(vcos::COSClient const*, int&, COSValue* outputs, int,
                                                COSValue const* inputs) const {
  // The second input is taken as a finished map, not as an index, and must follow the signs and
  // counting of indexMap.
  outputs[0] = assignAnew(targetOf(inputs[0]), inputs[1].array(), inputs[0], inputs[2]);
}

}  // namespace fixednum
