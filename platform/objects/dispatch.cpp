// What a name means in a call, and the system's answers to libqx. Loading the library installs both.

#include "platform/objects/context.hpp"
#include "platform/objects/errors.hpp"
#include "platform/objects/invocation.hpp"
#include "platform/objects/object_arrays.hpp"
#include "platform/objects/package.hpp"
#include "platform/runtime/interpreter.hpp"

namespace vcos {
namespace {

using Overloads = std::vector<COSClass::Method>;
using Kind = COSClass::MethodKind;
using InputArrays = std::span<qxArray const* const>;

COSClass* findClass(std::string_view name) { return COSPackage::getRoot()->findClass(name); }

Overloads constructorsOf(COSClass* theClass) {
  return theClass->findMethods(theClass->getName(), Kind::kConstructor);
}

// The leftmost object whose class has the method, and lets it be selected from that place, decides.
Overloads methodsOfInputs(std::string const& name, InputArrays inputs) {
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    COSClass* const theClass = omGetClassOfArray(inputs[i]);
    if (!theClass) continue;
    Overloads overloads = theClass->findMethods(name, Kind::kInstance);
    if (i > 0) std::erase_if(overloads, [](auto const& method) { return method.info->isFirstArgDispatch(); });
    if (!overloads.empty()) return overloads;
  }
  return {};
}

// A constructor, a package function or a static method.
Overloads membersByFullName(std::string_view name) {
  if (COSClass* const theClass = findClass(name)) {
    if (theClass->isAbstract()) raise("abstract", "The class " + std::string(name) + " is abstract.");
    Overloads constructors = constructorsOf(theClass);
    if (constructors.empty())
      raise("noConstructor", "The class " + std::string(name) + " has no constructor.");
    return constructors;
  }
  if (auto const* const function = COSPackage::getRoot()->findFunction(name))
    return {{nullptr, function, Kind::kStatic}};
  auto const dot = name.rfind('.');
  COSClass* const owner = dot == name.npos ? nullptr : findClass(name.substr(0, dot));
  return owner ? owner->findMethods(name.substr(dot + 1), Kind::kStatic) : Overloads();
}

// A plain function does not inherit the rights of the member that calls it. Indexing does: it acts for its
// caller.
runtime::Function withoutClassRights(std::string const& name) {
  if (!isMemberRunning() || name == "builtin" || name == "subsref" || name == "subsasgn") return nullptr;
  runtime::Function function = runtime::findFunction(name);
  if (!function) return nullptr;
  return [function = std::move(function)](auto... arguments) {
    ContextScope const scope({});
    function(arguments...);
  };
}

runtime::Function dispatch(std::string const& name, InputArrays inputs) {
  Overloads overloads = methodsOfInputs(name, inputs);
  if (overloads.empty()) overloads = membersByFullName(name);
  return overloads.empty() ? withoutClassRights(name) : asFunction(chooseOverload(overloads, inputs.size()));
}

class ClassObjectSystem final : public matrix::ObjectSystem {
 public:
  ClassObjectSystem() {
    matrix::setObjectSystem(this);
    runtime::setDispatcher(dispatch);
  }

  matrix::unique_array createDefault(std::string_view className) override {
    COSClass* const theClass = findClass(className);
    if (!theClass) raise("unknownClass", "There is no class " + std::string(className) + ".");
    if (constructorsOf(theClass).empty()) return matrix::adopt(omCreateVCOSScalar(theClass->newInstance()));
    return runtime::call(std::string(className));
  }

  bool derivesFrom(std::string_view className, std::string_view baseName) override {
    COSClass* const theClass = findClass(className);
    return theClass && theClass->derivesFrom(baseName);
  }
};

ClassObjectSystem installedSystem;

}  // namespace
}  // namespace vcos
