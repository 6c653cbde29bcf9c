// Packages: a tree that holds classes and functions. From the start it has "internal", "vexor" and the
// abstract class "vexor.mixin.Heterogeneous".
//
//   COSPackage::getRoot()->addPackage(std::make_unique<ShopPackageInfo>());   // filled at first need
//   omGetGlobalPackage("shop")->addClass(std::make_unique<CartClassInfo>());  // or at once

#pragma once

#include <map>
#include <memory>

#include "platform/objects/class.hpp"
#include "platform/objects/package_info.hpp"

namespace vcos {

class VX_EXPORT COSPackage {
 public:
  COSPackage(COSPackage const&) = delete;
  COSPackage& operator=(COSPackage const&) = delete;

  // The nameless package that holds those of the top level.
  static COSPackage* getRoot();
  // By its dotted name; null if there is none. It initialises the packages above, but not this one.
  static COSPackage* getPackage(COSNameID name);

  // The dotted name.
  COSNameID getNameID() const { return name_; }

  // If the sub-package exists already, the description adds to it.
  COSPackage* addPackage(std::unique_ptr<COSPackageInfo> info);
  // If the name is taken, the earlier class stays and is the answer.
  COSClass* addClass(std::unique_ptr<COSClassInfo> info);
  COSClass* addClassInfo(std::unique_ptr<COSClassInfo> info) { return addClass(std::move(info)); }
  // It is called as "package.name", and replaces an earlier one of that name.
  void addFunction(std::unique_ptr<COSMethodInfo> info);

  // By a name, dotted or not, that starts in this package; null if there is none.
  COSPackage* findPackage(std::string_view name);
  COSClass* findClass(std::string_view name);
  COSMethodInfo const* findFunction(std::string_view name);

  // Made if it is missing.
  COSPackage* getSubPackage(std::string_view name);

 private:
  template <class T>
  using Table = std::map<std::string, std::unique_ptr<T>, std::less<>>;

  explicit COSPackage(COSNameID name) : name_(name) {}

  template <class T>
  T* find(Table<T> COSPackage::*table, std::string_view name);
  std::string fullName(std::string_view member) const;
  void initialize();

  COSNameID name_;
  std::vector<std::unique_ptr<COSPackageInfo>> descriptions_;
  std::size_t initializedCount_ = 0;  // of descriptions_
  bool initializing_ = false;
  Table<COSPackage> packages_;
  Table<COSClass> classes_;
  Table<COSMethodInfo> functions_;
};

// Both make the package if it is missing.
inline COSPackage* omGetSubPackage(COSPackage* parent, char const* name) {
  return parent->getSubPackage(name);
}
inline COSPackage* omGetGlobalPackage(char const* name) {
  return omGetSubPackage(COSPackage::getRoot(), name);
}

}  // namespace vcos
