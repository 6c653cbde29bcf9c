// The constructor of "fixed.BinaryScaling", and its methods of conversion, arithmetic, comparison, shape and
// display. None of them changes an input.

#pragma once

#include "fixednum/native_method.hpp"

namespace fixednum {

// (value), or (value, signed, word length, fraction length [, rounding [, overflow]]).
struct BinaryScalingConstructor final : Named<"BinaryScaling", MethodWithSignature> {
  // The signature gives a type for the value alone. It does not show that the scaling arguments
  // come as a group of at least three, so telling the two forms apart is left to invoke.
  BinaryScalingConstructor() : Named({"any", kOptional}, {kNumberClass}) {}
  void invoke(vcos::COSClient const*, int&, COSValue*, int, COSValue const*) const final;
};

// ---- Conversion

using BinaryScalingMethodDouble = UnaryMethod<"double", Utils::getQxRWDoubleValues>;
using BinaryScalingMethodSingle = UnaryMethod<"single", Utils::getQxRWSingleValues>;
using BinaryScalingMethodInt = UnaryMethod<"int", Utils::getQxStoredIntegerIntValues>;
using BinaryScalingMethodStripScaling = UnaryMethod<"stripscaling", &Number::stripScaling>;
using BinaryScalingMethodReal = UnaryMethod<"real", &Number::realArray>;
using BinaryScalingMethodImag = UnaryMethod<"imag", &Number::imagArray>;

struct BinaryScalingMethodReinterpretCastImpl final
    : Named<"reinterpretcastImpl", BinaryScalingMethodInfo, MemberAccess::kPrivate> {
  BinaryScalingMethodReinterpretCastImpl() : Named({"logical", "double", "double"}, {kNumberClass}) {}
  void invoke(vcos::COSClient const*, int&, COSValue*, int, COSValue const*) const final;
};

// ---- Arithmetic

// A plain right operand is first brought into the type of the left one.
struct BinaryScalingBinaryOperationQxArrayInputsFiOutput : MethodWithSignature {
  // Both operands are listed, and both as "any", so the signature vouches for neither being a
  // number object. That has to be settled before doBinaryOperation can be called.
  BinaryScalingBinaryOperationQxArrayInputsFiOutput() : MethodWithSignature({"any", "any"}, {kNumberClass}) {}
  void invoke(vcos::COSClient const*, int&, COSValue*, int, COSValue const*) const final;
  bool isFirstArgDispatch() const final { return false; }
  // The one step in which plus, minus and times differ. Both operands must be Numbers by now, and
  // their order counts: minus is a - b.
  virtual Number doBinaryOperation(Number const& a, Number const& b) const = 0;
};

// The operation is called as operation(a, b), so it has to be a free or static function. A pointer
// to a non-static member, such as ComparisonMethod takes, would not compile.
template <MethodName name, auto operation>
struct ArithmeticMethod final : Named<name, BinaryScalingBinaryOperationQxArrayInputsFiOutput> {
  Number doBinaryOperation(Number const& a, Number const& b) const override { return operation(a, b); }
};

using BinaryScalingMethodPlus = ArithmeticMethod<"plus", Number::arrayPlus>;
using BinaryScalingMethodMinus = ArithmeticMethod<"minus", Number::arrayMinus>;
using BinaryScalingMethodTimes = ArithmeticMethod<"times", Number::arrayTimes>;

// Division does not fit ArithmeticMethod, whose doBinaryOperation has room for two operands only:
// besides the divisor, this takes a logical and two doubles.
struct BinaryScalingMethodDivideImpl final
    : Named<"divideImpl", BinaryScalingMethodInfo, MemberAccess::kPrivate> {
  BinaryScalingMethodDivideImpl() : Named({kNumberClass, "logical", "double", "double"}, {kNumberClass}) {}
  void invoke(vcos::COSClient const*, int&, COSValue*, int, COSValue const*) const final;
};

// ---- Comparison

struct BinaryScalingMethodRelOps : BinaryScalingMethodInfo {
  // Only the right operand is listed, since the left one is the object itself. It is declared as
  // the number class, where arithmetic takes "any".
  BinaryScalingMethodRelOps() : BinaryScalingMethodInfo({kNumberClass}, {"any"}) {}
  void invoke(vcos::COSClient const*, int&, COSValue*, int, COSValue const*) const final;
  // No length is passed, so `results` must already have room for the whole comparison.
  virtual void doRelOp(Number const& a, Number const& b, bool* results) const = 0;
};

// The comparison is called on the left operand with the right one as its argument: for a = 2 and b
// = 3, "lt" asks whether 2 < 3 and stores true, while "gt" stores false.
template <MethodName name, auto comparison>
struct ComparisonMethod final : Named<name, BinaryScalingMethodRelOps> {
  void doRelOp(Number const& a, Number const& b, bool* results) const override {
    (a.*comparison)(b, results);
  }
};

using BinaryScalingMethodEq = ComparisonMethod<"eq", &Number::arrayIsEqual>;
using BinaryScalingMethodNe = ComparisonMethod<"ne", &Number::arrayIsNotEqual>;
using BinaryScalingMethodLt = ComparisonMethod<"lt", &Number::arrayIsLessThan>;
using BinaryScalingMethodGt = ComparisonMethod<"gt", &Number::arrayIsGreaterThan>;
using BinaryScalingMethodLe = ComparisonMethod<"le", &Number::arrayIsLessThanOrEqualTo>;
using BinaryScalingMethodGe = ComparisonMethod<"ge", &Number::arrayIsGreaterThanOrEqualTo>;

// ---- Shape and kind

inline bool isNumeric(Number const*) { return true; }

using BinaryScalingMethodIsReal = UnaryMethod<"isreal", &Number::isReal>;
using BinaryScalingMethodIsNumeric = UnaryMethod<"isnumeric", isNumeric>;
using BinaryScalingMethodTranspose = UnaryMethod<"transpose", &Number::transpose>;
using BinaryScalingMethodCTranspose = UnaryMethod<"ctranspose", &Number::ctranspose>;

struct BinaryScalingMethodSize final : Named<"size"> {
  BinaryScalingMethodSize() : Named({kOptional, "any"}, {"any", kOptional}) {}
  void invoke(vcos::COSClient const*, int&, COSValue*, int, COSValue const*) const final;
};

struct BinaryScalingMethodReshapeImpl final
    : Named<"reshapeImpl", BinaryScalingMethodInfo, MemberAccess::kProtected> {
  // Protected, where the other two Impl methods are private, so subclasses can reach it too.
  BinaryScalingMethodReshapeImpl() : Named({"any"}, {kNumberClass}) {}
  void invoke(vcos::COSClient const*, int&, COSValue*, int, COSValue const*) const final;
};

// ---- Display

struct BinaryScalingMethodDisp final : Named<"disp"> {
  // Both lists are empty: the object to show is not counted as an input, and nothing is returned.
  BinaryScalingMethodDisp() : Named({}, {}) {}
  void invoke(vcos::COSClient const*, int&, COSValue*, int, COSValue const*) const final;
};

}  // namespace fixednum
