// Applications: the named registries in which the interpreter finds classes of the older object system.
//
//   UDHandle const species = UDApplication::named("Phylax").construct("SpeciesMetadata", {fields.get()});
//   species->set("Units", matrix::text("mole").get());
//
// An application comes into being when it is first asked for. It and its classes are never destroyed, so a
// handle may be released at any time, even while the process exits.

#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/objects/objdict/class.hpp"

class VX_EXPORT UDApplication {
 public:
  static UDApplication& named(std::string_view name);

  // Answers the class. A second class of one name is an error.
  UDClass* registerClass(std::unique_ptr<UDClass> description);

  // In the order of their registration.
  std::span<std::unique_ptr<UDClass> const> getClasses() const { return classes_; }

  // Null if there is none of that name.
  UDClass* findClass(std::string_view name) const;

  // An unknown class is an error.
  UDHandle construct(std::string_view className, std::vector<qxArray const*> const& arguments = {});

  // Its native object is this application.
  UDInterface* getInterface() { return &interface_; }

 private:
  UDInterface interface_{this, nullptr};
  std::vector<std::unique_ptr<UDClass>> classes_;
};

class UDApplicationManager {
 public:
  static UDInterface* getApplication(std::string_view name) {
    return UDApplication::named(name).getInterface();
  }
};
