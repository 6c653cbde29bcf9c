// What a name means in a call, and the system's answers to libqx. Loading the library installs both.

#include "platform/objects/context.hpp"
#include "platform/objects/errors.hpp"
#include "platform/objects/invocation.hpp"
#include "platform/objects/object_arrays.hpp"
#include "platform/objects/package.hpp"
#include "platform/runtime/interpreter.hpp"

namespace vcos {
namespace {

using Method = COSClass::Method;
using Overloads = std::span<Method const>;
using Kind = COSClass::MethodKind;
using InputArrays = std::span<qxArray const* const>;

COSClass* findClass(std::string_view name) { return COSPackage::getRoot()->findClass(name); }

Overloads constructorsOf(COSClass* theClass) {
  return theClass->findMethods(theClass->getName(), Kind::kConstructor);
}

// The leftmost object whose class has the method, and lets it be selected from that place, decides.
std::optional<Method> methodOfInputs(std::string const& name, InputArrays inputs) {
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    COSClass* const theClass = omGetClassOfArray(inputs[i]);
    if (!theClass) continue;
    if (Method const* const chosen =
            chooseOverload(theClass->findMethods(name, Kind::kInstance), inputs.size(), i))
      return *chosen;
  }
  return std::nullopt;
}

// A constructor, a package function or a static method.
std::optional<Method> memberByFullName(std::string_view name, std::size_t inputCount) {
  if (COSClass* const theClass = findClass(name)) {
    if (theClass->isAbstract()) raise("abstract", "The class " + std::string(name) + " is abstract.");
    Overloads const constructors = constructorsOf(theClass);
    if (constructors.empty())
      raise("noConstructor", "The class " + std::string(name) + " has no constructor.");
    return *chooseOverload(constructors, inputCount);
  }
  if (auto const* const function = COSPackage::getRoot()->findFunction(name)) {
    Method const only{nullptr, function, Kind::kStatic};
    return *chooseOverload({&only, 1}, inputCount);
  }
  auto const dot = name.rfind('.');
  COSClass* const owner = dot == name.npos ? nullptr : findClass(name.substr(0, dot));
  Method const* const chosen =
      owner ? chooseOverload(owner->findMethods(name.substr(dot + 1), Kind::kStatic), inputCount) : nullptr;
  return chosen ? std::optional(*chosen) : std::nullopt;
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
  std::optional<Method> method = methodOfInputs(name, inputs);
  if (!method) method = memberByFullName(name, inputs.size());
  return method ? asFunction(*method) : withoutClassRights(name);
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
