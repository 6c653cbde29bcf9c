// Indexing of "fixed.BinaryScaling".
//
// One or two numeric scalar subscripts touch a single element. For any other parentheses the interpreter
// indexes a double array of element positions, and the elements are then moved as the positions were. Dots
// and braces go to the built-in indexing.

#pragma once

#include "fixednum/index_struct.hpp"
#include "fixednum/native_method.hpp"

namespace fixednum {

struct BinaryScalingMethodSubsref final : Named<"subsref", MethodWithSignature> {
  BinaryScalingMethodSubsref() : Named({kNumberClass, "any"}, {"any"}) {}
  void invoke(vcos::COSClient const*, int&, COSValue*, int, COSValue const*) const final;
};

// It changes the object in its first input, which nothing else may share; if the shape changes, that object
// is left without a number.
class BinaryScalingMethodSubsasgn final : public Named<"subsasgn", MethodWithSignature> {
 public:
  BinaryScalingMethodSubsasgn() : Named({"any", "any", "any"}, {"any"}) {}
  void invoke(vcos::COSClient const*, int&, COSValue*, int, COSValue const*) const final;
  bool isFirstArgDispatch() const override { return false; }

 private:
  static bool fimathPropertyBeingSet(IndexLevel const& level);
  // Answers whether the subscripts were of its kind.
  static bool subsasgnScalarIndexing(IndexLevel const& level, COSValue const* inputs, COSValue* outputs);
  static void subsasgnGeneralIndexing(COSValue const* inputs, COSValue* outputs);
};

// The last step of an assignment, for a caller that has made the index map.
struct BinaryScalingMethodSubsasgnAndGrow final : Named<"subsasgnandgrow"> {
  BinaryScalingMethodSubsasgnAndGrow() : Named({"any", "any"}, {"any"}) {}
  void invoke(vcos::COSClient const*, int&, COSValue*, int, COSValue const*) const final;
};

}  // namespace fixednum
