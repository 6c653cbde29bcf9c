// A method whose body is an interpreter function. Only libvcos includes this.

#pragma once

#include "platform/objects/class.hpp"

namespace vcos {

class DeclaredMethod final : public COSMethodInfo {
 public:
  DeclaredMethod(COSClass* owner, COSNameID name, MemberAccess access, bool hidden,
                 COSClass::MethodKind kind);

  char const* getName() const override { return name_.c_str(); }
  MemberAccess getMemberAccess() const override { return access_; }
  COSMethodSignature const* getMethodSignature() const override { return &signature_; }
  void invoke(COSClient const*, int& outputCount, COSValue* outputs, int inputCount,
              COSValue const* inputs) const override;
  bool isFirstArgDispatch() const override { return false; }
  bool isStatic() const override { return kind_ == COSClass::MethodKind::kStatic; }
  bool isVisible() const override { return !hidden_; }

 private:
  COSClass* owner_;
  COSNameID name_;
  MemberAccess access_;
  bool hidden_;
  COSClass::MethodKind kind_;
  COSMethodSignature signature_;
};

}  // namespace vcos
