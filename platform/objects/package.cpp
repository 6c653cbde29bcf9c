#include "platform/objects/package.hpp"

namespace vcos {
namespace {

class HeterogeneousClassInfo final : public COSClassInfo {
  char const* getName() const override { return "Heterogeneous"; }
  void initializeClass(COSClass*, COSClient const*) override {}
  bool isHandleCompatible() const override { return true; }
  bool isAbstract() const override { return true; }
};

}  // namespace

// Never destroyed: objects may need their classes until the process has ended.
COSPackage* COSPackage::getRoot() {
  static COSPackage* const root = [] {
    auto* const top = new COSPackage("");
    top->getSubPackage("internal");
    top->getSubPackage("vexor")->getSubPackage("mixin")->addClass(std::make_unique<HeterogeneousClassInfo>());
    return top;
  }();
  return root;
}

COSPackage* COSPackage::getPackage(COSNameID name) { return getRoot()->findPackage(name.str()); }

COSPackage* COSPackage::addPackage(std::unique_ptr<COSPackageInfo> info) {
  COSPackage* const package = getSubPackage(info->getName());
  package->descriptions_.push_back(std::move(info));
  return package;
}

COSClass* COSPackage::addClass(std::unique_ptr<COSClassInfo> info) {
  std::string const name = info->getName();
  auto& added = classes_[name];
  if (!added) added.reset(new COSClass(fullName(name), std::move(info)));
  return added.get();
}

void COSPackage::addFunction(std::unique_ptr<COSMethodInfo> info) {
  std::string const name = info->getName();
  functions_[name] = std::move(info);
}

COSPackage* COSPackage::getSubPackage(std::string_view name) {
  auto& package = packages_[std::string(name)];
  if (!package) package.reset(new COSPackage(fullName(name)));
  return package.get();
}

template <class T>
T* COSPackage::find(Table<T> COSPackage::*table, std::string_view name) {
  if (auto const dot = name.find('.'); dot != name.npos) {
    COSPackage* const below = findPackage(name.substr(0, dot));
    return below ? below->find(table, name.substr(dot + 1)) : nullptr;
  }
  initialize();
  auto const found = (this->*table).find(name);
  return found == (this->*table).end() ? nullptr : found->second.get();
}

COSPackage* COSPackage::findPackage(std::string_view name) { return find(&COSPackage::packages_, name); }

COSClass* COSPackage::findClass(std::string_view name) { return find(&COSPackage::classes_, name); }

COSMethodInfo const* COSPackage::findFunction(std::string_view name) {
  return find(&COSPackage::functions_, name);
}

std::string COSPackage::fullName(std::string_view member) const {
  return (name_.str().empty() ? "" : name_.str() + ".") + std::string(member);
}

void COSPackage::initialize() {
  // A description may look into the package that it is filling.
  while (!initializing_ && initializedCount_ < descriptions_.size()) {
    initializing_ = true;
    try {
      descriptions_[initializedCount_]->initializePackage(this);
    } catch (...) {
      initializing_ = false;
      throw;
    }
    initializing_ = false;
    ++initializedCount_;
  }
}

}  // namespace vcos
