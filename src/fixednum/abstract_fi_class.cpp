/*
 * Sets up the abstract fixed-point class. `initializeClass` adds the properties, then the methods
 * that have an object of their own, and last declares the names in a table, which carry no code or
 * signature here. The two abstract methods defined here are objects because they state the types
 * they work with.
 */
#include "fixednum/classes.hpp"
#include "fixednum/forwarded_names.hpp"
#include "fixednum/forwarding.hpp"

namespace fixednum {
namespace {

// A method that subclasses implement.
class AbstractMethod : public MethodWithSignature {
 public:
  // Both overrides are final, so a method derived from this adds a signature but no body. A call
  // that got here would leave its outputs untouched.
  void invoke(vcos::COSClient const*, int&, COSValue*, int, COSValue const*) const final {}
  bool isAbstract() const final { return true; }

 protected:
  using MethodWithSignature::MethodWithSignature;
};

struct AbstractFiMethodReshapeImpl final : Named<"reshapeImpl", AbstractMethod, MemberAccess::kProtected> {
  AbstractFiMethodReshapeImpl() : Named({kAbstractClass, "any"}, {"any"}) {}
};

struct AbstractFiMethodVCOSToLfi final : Named<"vcosToLfi", AbstractMethod> {
  AbstractFiMethodVCOSToLfi() : Named({kAbstractClass}, {"any"}) {}
};

// An entry with only a name is a public, visible instance method. `initializeClass` unpacks the
// fields by position, so swapping the two flags here without swapping them there would still
// compile and exchange their meanings.
struct Declaration {
  char const* name;
  bool isStatic = false;
  bool hidden = false;
  MemberAccess access = MemberAccess::kPublic;
};

// For example, `simfi` goes to declareStaticMethod as public and visible, and `fiMethodImpl` to
// declareMethod as protected.
constexpr Declaration kDeclarations[] = {
    {"isfinite"},
    {"isnan"},
    {"isinf"},
    {"isfi"},
    {"fimath"},
    {"numerictype"},
    {"isfimathlocal"},
    {"reshape"},
    {.name = "fiMethodImpl", .access = MemberAccess::kProtected},
    {.name = "fiPropGetImpl", .hidden = true},
    {.name = "fiPropSetImpl", .hidden = true},
    {"subsindex"},
    {"colon"},
    {"class"},
    {.name = "simfi", .isStatic = true},
    {.name = "GetBestPrecisionForQxArray", .isStatic = true, .hidden = true},
    {.name = "GetNumericTypeForPlus", .isStatic = true, .hidden = true},
    {.name = "GetNumericTypeForSum", .isStatic = true, .hidden = true},
    {.name = "GetNumericTypeForTimes", .isStatic = true, .hidden = true},
    {.name = "GetNumericTypeForMatrixTimes", .isStatic = true, .hidden = true},
    {.name = "accumulatepos", .isStatic = true, .hidden = true},
    {.name = "accumulateneg", .isStatic = true, .hidden = true},
    {.name = "quantize", .isStatic = true, .hidden = true},
    {.name = "quantizenumeric", .isStatic = true, .hidden = true},
    {.name = "loadobj", .isStatic = true},
    {.name = "testmethod", .hidden = true},
};

}  // namespace

void AbstractFiClassInfo::initializeClass(vcos::COSClass* theClass, vcos::COSClient const*) {
  // The list macros apply the macro they are given to their entries and bring their own statement
  // ends, hence no semicolons.
  FI_PROPERTIES(FI_ADD_READ_ONLY_PROPERTY)
  FI_INVISIBLE_PROPERTIES(FI_ADD_INVISIBLE_READ_ONLY_PROPERTY)
  addMethods<AbstractFiMethodReshapeImpl, AbstractFiMethodVCOSToLfi>(theClass);
  FI_METHODS(FI_ADD_METHOD)
  FI_PLOT_METHODS(FI_ADD_PLOT_METHOD)
  for (auto const& [name, isStatic, hidden, access] : kDeclarations)
    isStatic ? theClass->declareStaticMethod(name, access, hidden)
             : theClass->declareMethod(name, access, hidden);
}

}  // namespace fixednum
