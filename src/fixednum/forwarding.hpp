// Members that hand their work to the interpreter: methods to "fiMethodImpl", properties to "fiPropGetImpl"
// and "fiPropSetImpl", each with the member's name. A member is a small class that only knows its name.

#pragma once

#include "fixednum/native_method.hpp"

namespace fixednum {

// It always gives a result, also if none was asked for.
class AbstractFiMethodInterface : public MethodWithSignature {
 public:
  AbstractFiMethodInterface();
  void invoke(vcos::COSClient const*, int&, COSValue*, int, COSValue const*) const override;
  bool isFirstArgDispatch() const final { return false; }

 protected:
  void forward(int outputCount, COSValue* outputs, int inputCount, COSValue const* inputs) const;
};

class AbstractFiPlotMethodInterface : public AbstractFiMethodInterface {
 public:
  void invoke(vcos::COSClient const*, int&, COSValue*, int, COSValue const*) const final;
};

class AbstractFiPropInterface : public vcos::COSPropInfo {
 public:
  vcos::COSDataTypePtr getDataType() const final { return vcos::COSDataTypePtr("any"); }
  bool isTransient() const final { return true; }
  bool isCopyAllowed() const final { return false; }
  bool isDependent() const final { return true; }
  COSValue getValue(vcos::COSInterface* object) const final;
  void releaseValue(vcos::COSInterface*, COSValue value) const final { qxDestroyArray(value.array()); }
};

class AbstractFiReadOnlyProp : public AbstractFiPropInterface {
 public:
  MemberAccess getMemberSetAccess() const final { return MemberAccess::kPrivate; }
  void setValue(vcos::COSInterface*, COSValue) const final {}
};

// The interpreter answers the new stored integers, which are copied into the object's number.
class AbstractFiReadWriteProp : public AbstractFiPropInterface {
 public:
  void setValue(vcos::COSInterface* object, COSValue value) const final;
};

// The class takes the member over. They are out of line, so that hundreds of calls stay quick to compile.
void adoptMember(vcos::COSClass* theClass, vcos::COSMethodInfo* method);
void adoptMember(vcos::COSClass* theClass, vcos::COSPropInfo* property);

}  // namespace fixednum

// These define a member's class and add one object of it to `theClass`. They take the lists of
// forwarded_names.hpp.

#define FI_ADD_METHOD_CLASS(Class, Base, text)            \
  struct Class final : Base {                             \
    char const* getName() const override { return text; } \
  };                                                      \
  adoptMember(theClass, new Class);

#define FI_ADD_PROPERTY_CLASS(Class, Base, text, visible) \
  struct Class final : Base {                             \
    char const* getName() const override { return text; } \
    bool isVisible() const override { return visible; }   \
  };                                                      \
  adoptMember(theClass, new Class);

#define FI_ADD_METHOD(name) FI_ADD_METHOD_CLASS(AbstractFiMethod##name, AbstractFiMethodInterface, #name)
#define FI_ADD_PLOT_METHOD(name) \
  FI_ADD_METHOD_CLASS(AbstractFiPlotMethod##name, AbstractFiPlotMethodInterface, #name)
#define FI_ADD_READ_ONLY_PROPERTY(name) \
  FI_ADD_PROPERTY_CLASS(AbstractFiReadOnlyNoCopyProp##name, AbstractFiReadOnlyProp, #name, true)
#define FI_ADD_INVISIBLE_READ_ONLY_PROPERTY(name) \
  FI_ADD_PROPERTY_CLASS(AbstractFiReadOnlyNoCopyInvisibleProp##name, AbstractFiReadOnlyProp, #name, false)
#define FI_ADD_INVISIBLE_READ_WRITE_PROPERTY(name) \
  FI_ADD_PROPERTY_CLASS(AbstractFiReadWriteNoCopyInvisibleProp##name, AbstractFiReadWriteProp, #name, false)
