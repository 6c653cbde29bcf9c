#include "platform/objects/class.hpp"

#include <strings.h>

#include <algorithm>

#include "platform/objects/declared_method.hpp"
#include "platform/objects/errors.hpp"
#include "platform/objects/package.hpp"

namespace vcos {
namespace {

bool takeSameInputCounts(COSMethodInfo const& a, COSMethodInfo const& b) {
  COSMethodSignature const& first = *a.getMethodSignature();
  COSMethodSignature const& second = *b.getMethodSignature();
  return first.getRequiredInputCount() == second.getRequiredInputCount() &&
         first.hasVariableInputs() == second.hasVariableInputs();
}

bool equalButForCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

COSClass::COSClass(COSNameID name, std::unique_ptr<COSClassInfo> info)
    : name_(name), info_(std::move(info)), lineage_{this} {}

COSClass* COSClass::getClass(COSNameID name) { return COSPackage::getRoot()->findClass(name.str()); }

void COSClass::initialize() {
  // Set first: the description may use the class that it is filling.
  if (std::exchange(initialized_, true)) return;
  try {
    info_->initializeClass(this, &kInterpreter);
  } catch (...) {
    initialized_ = false;
    throw;
  }
}

COSInterfacePtr COSClass::newInstance() {
  if (isAbstract()) raise("abstract", "The class " + name_.str() + " is abstract.");
  return COSInterface::create(this, [](COSInterface* object, COSClass* part) {
    return part->getClassInfo()->allocateInstance(object);
  });
}

void COSClass::addSuperclass(COSNameID name, bool, bool, bool) {
  COSClass* const superclass = getClass(name);
  if (!superclass) raise("unknownClass", "There is no class " + name.str() + ".");
  if (superclass->derivesFrom(name_.str()))
    raise("cyclicInheritance", name_.str() + " would derive from itself.");
  // An ancestor that two superclasses share goes behind both.
  for (COSClass* const ancestor : superclass->getLineage()) {
    std::erase(lineage_, ancestor);
    lineage_.push_back(ancestor);
  }
}

void COSClass::addProperty(std::unique_ptr<COSPropInfo> property) {
  properties_.push_back(std::move(property));
}

void COSClass::addMethod(std::unique_ptr<COSMethodInfo> method) {
  COSMethodInfo const& info = *methods_.emplace_back(std::move(method));
  std::string_view const name = COSNameID(info.getName()).str();
  MethodKind const kind = kindOf(info);
  Method const added{this, &info, kind};
  std::vector<Method>& overloads = overloads_[{name, kind}];
  std::erase_if(overloads, [&](Method const& earlier) { return takeSameInputCounts(*earlier.info, info); });
  overloads.insert(overloads.begin(), added);
  if (info.isAbstract()) abstractMethods_.push_back(added);
}

void COSClass::declareMethod(COSNameID name, MemberAccess access, bool hidden) {
  addMethod(std::make_unique<DeclaredMethod>(this, name, access, hidden, MethodKind::kInstance));
}

void COSClass::declareStaticMethod(COSNameID name, MemberAccess access, bool hidden) {
  addMethod(std::make_unique<DeclaredMethod>(this, name, access, hidden, MethodKind::kStatic));
}

std::vector<COSClass*> const& COSClass::getLineage() {
  initialize();
  return lineage_;
}

bool COSClass::derivesFrom(std::string_view name) {
  return std::ranges::any_of(getLineage(), [&](COSClass const* each) { return each->name_.str() == name; });
}

bool COSClass::isAbstract() {
  for (COSClass const* const each : getLineage()) {
    for (Method const& method : each->abstractMethods_) {
      if (findMethods(method.info->getName(), method.kind).front().info->isAbstract()) return true;
    }
  }
  return info_->isAbstract();
}

std::vector<std::unique_ptr<COSPropInfo>> const& COSClass::getProperties() {
  initialize();
  return properties_;
}

std::vector<std::unique_ptr<COSMethodInfo>> const& COSClass::getMethods() {
  initialize();
  return methods_;
}

std::optional<COSClass::Property> COSClass::findProperty(std::string_view name) {
  bool const ignoreCase = info_->arePropertiesCaseInsensitive();
  std::optional<Property> inexact;
  for (COSClass* const each : getLineage()) {
    for (auto property = each->properties_.rbegin(); property != each->properties_.rend(); ++property) {
      std::string_view const candidate = (*property)->getName();
      if (candidate == name) return Property{each, property->get()};
      if (ignoreCase && !inexact && equalButForCase(candidate, name))
        inexact = Property{each, property->get()};
    }
  }
  return inexact;
}

COSClass::MethodKind COSClass::kindOf(COSMethodInfo const& method) const {
  if (std::string_view(method.getName()) == getName()) return MethodKind::kConstructor;
  return method.isStatic() ? MethodKind::kStatic : MethodKind::kInstance;
}

std::span<COSClass::Method const> COSClass::findMethods(std::string_view name, MethodKind kind) {
  for (COSClass const* const each : getLineage()) {
    if (auto const found = each->overloads_.find({name, kind}); found != each->overloads_.end())
      return found->second;
    if (kind == MethodKind::kConstructor) break;
  }
  return {};
}

}  // namespace vcos
