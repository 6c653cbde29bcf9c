// The bit methods of "fixed.BinaryScaling". Each gives a new object and leaves its inputs alone.

#pragma once

#include "fixednum/native_method.hpp"

namespace fixednum {

// ---- Two objects of one data type

struct BinaryScalingBinaryOperationFiInputsFiOutput : BinaryScalingMethodInfo {
  // The list names one input although invoke reads two: the object itself comes first and is
  // implied by BinaryScalingMethodInfo, so only what follows it is given.
  BinaryScalingBinaryOperationFiInputsFiOutput() : BinaryScalingMethodInfo({kNumberClass}, {kNumberClass}) {}
};

// invoke is final and does the type check and the wrapping, so a derived method supplies just the
// operation on two numbers whose types are known to match.
struct BinaryScalingMethodBitOpsTwoFiInputs : BinaryScalingBinaryOperationFiInputsFiOutput {
  void invoke(vcos::COSClient const*, int&, COSValue*, int, COSValue const*) const final;
  virtual Number doBitOp(Number const& a, Number const& b) const = 0;
};

// Name and operation are template arguments, so each alias below is a distinct type without data
// of its own.
template <MethodName name, auto operation>
struct BitwiseMethod final : Named<name, BinaryScalingMethodBitOpsTwoFiInputs> {
  Number doBitOp(Number const& a, Number const& b) const override { return operation(a, b); }
};

using BinaryScalingMethodBitand = BitwiseMethod<"bitand", Number::arrayBitAnd>;
using BinaryScalingMethodBitor = BitwiseMethod<"bitor", Number::arrayBitOr>;
using BinaryScalingMethodBitxor = BitwiseMethod<"bitxor", Number::arrayBitXor>;

// ---- Shifts and rotations

struct BinaryScalingBinaryOperationFiQxArrayInputsFiOutput : BinaryScalingMethodInfo {
  // The count is declared as "any", so its checking happens at run time in readCount.
  BinaryScalingBinaryOperationFiQxArrayInputsFiOutput() : BinaryScalingMethodInfo({"any"}, {kNumberClass}) {}
};

// invoke copies the number, reads the count and applies the sign rule before it calls doBitOp. An
// override may therefore change the number freely.
class BinaryScalingMethodBitShiftOps : public BinaryScalingBinaryOperationFiQxArrayInputsFiOutput {
 public:
  void invoke(vcos::COSClient const*, int&, COSValue*, int, COSValue const*) const final;
  virtual void doBitOp(Number& number, std::int32_t count) const = 0;

 protected:
  // Governs both whether a negative count is accepted and which error message refuseCount picks.
  // It is set during construction and only read afterwards.
  bool acceptsNegativeShift = false;

 private:
  std::int32_t readCount(qxArray const* array) const;
  // Never returning is part of the contract: readCount calls it from a handler that has no value
  // to return.
  [[noreturn]] void refuseCount() const;
};

template <MethodName name, auto operation, bool eitherWay = false>
struct ShiftMethod final : Named<name, BinaryScalingMethodBitShiftOps> {
  // Set in the body because an inherited member cannot appear in the initializer list. The this->
  // is needed since the base class depends on the template arguments.
  ShiftMethod() { this->acceptsNegativeShift = eitherWay; }
  // The operation is a pointer to a member function that works on the number itself; any return
  // value is dropped.
  void doBitOp(Number& number, std::int32_t count) const override { (number.*operation)(count); }
};

using BinaryScalingMethodBitsra = ShiftMethod<"bitsra", &Number::arrayBitShiftRightArith>;
using BinaryScalingMethodBitsrl = ShiftMethod<"bitsrl", &Number::arrayBitShiftRightLogical>;
using BinaryScalingMethodBitsll = ShiftMethod<"bitsll", &Number::arrayBitShiftLeftLogical>;
using BinaryScalingMethodBitshift = ShiftMethod<"bitshift", &Number::arrayBitShiftArith, true>;
using BinaryScalingMethodBitrol = ShiftMethod<"bitrol", &Number::arrayBitRotateLeft>;
using BinaryScalingMethodBitror = ShiftMethod<"bitror", &Number::arrayBitRotateRight>;

// ---- Single bits

struct BinaryScalingMethodBitget final : Named<"bitget"> {
  BinaryScalingMethodBitget() : Named({"any"}, {kNumberClass}) {}
  void invoke(vcos::COSClient const*, int&, COSValue*, int, COSValue const*) const final;
};

struct BinaryScalingMethodBitset final : Named<"bitset"> {
  // What follows kOptional may be left out, so a call has the object, the positions and perhaps
  // the values. invoke tells the two forms apart by the input count.
  BinaryScalingMethodBitset() : Named({"any", kOptional, "any"}, {kNumberClass}) {}
  void invoke(vcos::COSClient const*, int&, COSValue*, int, COSValue const*) const final;
};

// Declared ahead of the aliases because UnaryMethod takes these functions as template arguments.
Number complement(Number const* number);
Number mostSignificantBits(Number const* number);
Number leastSignificantBits(Number const* number);

using BinaryScalingMethodBitcmp = UnaryMethod<"bitcmp", complement>;
using BinaryScalingMethodGetmsb = UnaryMethod<"getmsb", mostSignificantBits>;
using BinaryScalingMethodGetlsb = UnaryMethod<"getlsb", leastSignificantBits>;

}  // namespace fixednum
