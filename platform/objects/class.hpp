// A class: its superclasses and members. COSClassInfo::initializeClass fills it.
//
// Properties and methods have separate names. A member hides those of its name in superclasses. Within one
// class a later member replaces an earlier one of the same name, unless they are methods that differ in their
// input counts or in being static; a call then takes the latest one that accepts its input count.

#pragma once

#include <map>
#include <optional>
#include <span>

#include "platform/objects/class_info.hpp"
#include "platform/objects/member_info.hpp"

namespace vcos {

// The accessors of a bound property: a getter, a setter and a releaser. The library that binds properties to
// native code defines them, together with the member templates of COSClass.
template <class T, class V>
struct PropMethods;
template <class Pointer, class V>
struct CPropMethods;

class VX_EXPORT COSClass {
 public:
  enum class MethodKind { kInstance, kStatic, kConstructor };

  struct Method {
    COSClass* owner;
    COSMethodInfo const* info;
    MethodKind kind;
  };

  struct Property {
    COSClass* owner;
    COSPropInfo const* info;
  };

  COSClass(COSClass const&) = delete;
  COSClass& operator=(COSClass const&) = delete;

  // By its full name; null if there is none.
  static COSClass* getClass(COSNameID name);

  // The full name.
  COSNameID getNameID() const { return name_; }
  // Both are the name without the package.
  char const* getName() const { return info_->getName(); }
  char const* getShortName() const { return getName(); }
  COSClassInfo* getClassInfo() const { return info_.get(); }
  // Null: all types lie in the repository.
  COSTypeScope const* getTypeScope() const { return nullptr; }

  // An object with the native data of allocateInstance. No constructor runs. For an abstract class it is the
  // error "Vexor:class:abstract".
  COSInterfacePtr newInstance();

  // ---- Filling

  // The superclass must be registered by now. The flags have no effect.
  void addSuperclass(COSNameID name, bool, bool, bool);

  void addProperty(std::unique_ptr<COSPropInfo> property);
  void addMethod(std::unique_ptr<COSMethodInfo> method);
  void addPropertyInfo(std::unique_ptr<COSPropInfo> property) { addProperty(std::move(property)); }
  void addMethodInfo(std::unique_ptr<COSMethodInfo> method) { addMethod(std::move(method)); }

  // A method whose body is an interpreter function (see platform/runtime/interpreter.hpp), looked up at each
  // call: first "package.Class.name" with this class's name, then plain "name". It takes any counts, and an
  // object in any place among the inputs selects it.
  void declareMethod(COSNameID name, MemberAccess access, bool hidden);
  void declareStaticMethod(COSNameID name, MemberAccess access, bool hidden);

  // These build a description around native accessors or a native function, and add it. See PropMethods.
  template <class T, class V>
  void addProperty(COSNameID name, COSNameID type, PropMethods<T, V> const& accessors, MemberAccess getAccess,
                   MemberAccess setAccess, std::uint32_t attributes, char const* description);
  template <class Pointer, class V>
  void addCProperty(COSNameID name, COSNameID type, CPropMethods<Pointer, V> const& accessors,
                    MemberAccess getAccess, MemberAccess setAccess, std::uint32_t attributes,
                    char const* description);
  template <class Pointer>
  void addMethod(COSNameID name, MemberAccess access, int outputCount, char const* const* outputTypes,
                 int inputCount, char const* const* inputTypes,
                 void (*function)(Pointer, int, COSValue*, int, COSValue const*), bool withAnswer);

  // ---- Asking. Each of these initialises the class if need be.

  // This class, then each superclass once; a class comes before its own superclasses.
  std::vector<COSClass*> const& getLineage();
  // Also true for the class's own name.
  bool derivesFrom(std::string_view name);
  bool isAbstract();

  // The class's own members in the order of adding, replaced ones included.
  std::vector<std::unique_ptr<COSPropInfo>> const& getProperties();
  std::vector<std::unique_ptr<COSMethodInfo>> const& getMethods();

  // What a name means for this class: its own member or an inherited one. Constructors are not inherited.
  std::optional<Property> findProperty(std::string_view name);
  // The overloads, the latest first. The view holds until a method is added.
  std::span<Method const> findMethods(std::string_view name, MethodKind kind);
  // What a method of this class is: a constructor if it has the class's name.
  MethodKind kindOf(COSMethodInfo const& method) const;

 private:
  friend class COSPackage;

  COSClass(COSNameID name, std::unique_ptr<COSClassInfo> info);
  void initialize();

  COSNameID name_;
  std::unique_ptr<COSClassInfo> info_;
  bool initialized_ = false;
  std::vector<COSClass*> lineage_;
  std::vector<std::unique_ptr<COSPropInfo>> properties_;
  std::vector<std::unique_ptr<COSMethodInfo>> methods_;
  std::map<std::pair<std::string_view, MethodKind>, std::vector<Method>> overloads_;
  std::vector<Method> abstractMethods_;
};

}  // namespace vcos
