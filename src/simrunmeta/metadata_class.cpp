#include "simrunmeta/metadata_class.hpp"

#include "platform/phylax/error.hpp"

PlxMetadataUDC::PlxMetadataUDC(char const* name, UDClass const* superClass) {
  setName(name);
  setSuperClass(superClass);

  UDMethodSignature fromStruct;
  fromStruct.addArgument("Vexor array");
  addConstructor(UDMethodSignature());
  addConstructor(std::move(fromStruct));
}

UDHandle PlxMetadataUDC::createClassSpecificObject(UDInterface* creator) {
  return createClassSpecificObject(creator, nullptr, 0);
}

UDHandle PlxMetadataUDC::createClassSpecificObject(UDInterface*, qxArray const* const* args, int nargs) {
  if (nargs > 0 && !(args[0] && qxIsStruct(args[0]))) {
    phylx_error("Phylax:PHYLXMETADATA_INVALID_CONSTRUCTOR_STRUCT",
                "The input argument must be a Vexor struct.");
  }
  std::unique_ptr<PlxMetadata> value = makeValue(nargs > 0 ? args[0] : nullptr);
  UDHandle handle = std::make_shared<UDInterface>(value.get(), this);
  static_cast<void>(value.release());  // destroyObject deletes it
  return handle;
}

void PlxMetadataUDC::destroyObject(UDInterface* object) {
  delete static_cast<PlxMetadata*>(object->getObject());
}
