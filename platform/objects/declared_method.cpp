#include "platform/objects/declared_method.hpp"

#include <algorithm>

#include "platform/objects/errors.hpp"
#include "platform/runtime/interpreter.hpp"

namespace vcos {

DeclaredMethod::DeclaredMethod(COSClass* owner, COSNameID name, MemberAccess access, bool hidden,
                               COSClass::MethodKind kind)
    : owner_(owner), name_(name), access_(access), hidden_(hidden), kind_(kind) {
  signature_.setUncheckedCounts();
}

void DeclaredMethod::invoke(COSClient const*, int& outputCount, COSValue* outputs, int inputCount,
                            COSValue const* inputs) const {
  std::string const fullName = owner_->getNameID().str() + "." + name_.str();
  runtime::Function body = runtime::findFunction(fullName);
  if (!body) body = runtime::findFunction(name_.str());
  if (!body) raise("noBody", "No interpreter function implements " + fullName + ".");

  std::vector<qxArray const*> arrays;
  arrays.reserve(static_cast<std::size_t>(std::max(inputCount, 0)));
  for (int i = 0; i < inputCount; ++i) arrays.push_back(inputs[i].array());
  ClassContextTracker const insideClass(0, false, Vdispatcher::pDMain);
  for (matrix::unique_array& result : runtime::invoke(body, outputCount, std::move(arrays))) {
    *outputs++ = matrix::to_vexor(std::move(result));
  }
}

}  // namespace vcos
