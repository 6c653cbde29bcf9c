// What the descriptions of all metadata classes share: an object is made from nothing or from a struct, and
// its handle holds a PlxMetadata pointer.

#pragma once

#include <memory>

#include "platform/objects/objdict/class.hpp"
#include "simrunmeta/metadata.hpp"

class PlxMetadataUDC : public UDClass {
 public:
  UDHandle createClassSpecificObject(UDInterface* creator) override;
  UDHandle createClassSpecificObject(UDInterface* creator, qxArray const* const* args, int nargs) override;
  bool canOtherClassContainThisClass(UDClass*) const override { return true; }
  bool canThisClassContainOtherClass(UDClass*) const override { return true; }
  void destroyObject(UDInterface* object) override;

 protected:
  explicit PlxMetadataUDC(char const* name, UDClass const* superClass = nullptr);

  template <class Property, class... Arguments>
  void add(char const* name, Arguments... arguments) {
    auto property = std::make_unique<Property>(arguments...);
    property->setName(name);
    addProperty(std::move(property));
  }

 private:
  // `fields` is a struct, or null for an object with nothing set.
  virtual std::unique_ptr<PlxMetadata> makeValue(qxArray const* fields) const = 0;
};
