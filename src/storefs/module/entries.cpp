// How the host starts and ends the module.

#include "storefs/module/builtins.hpp"
#include "storefs/module/channel.hpp"
#include "storefs/module/safe_library_loader.hpp"
#include "storefs/storageutils/storage.hpp"

namespace storefs {
namespace {

// A second registration keeps the first class.
template <class ClassInfo>
vcos::COSClass* omSafeRegisterPackagedClass(vcos::COSPackage* package, char const* name) {
  std::string const fullName =
      vcos::COSDictionary::getString(package->getNameID()) + ('.' + std::string(name));
  if (!vcos::COSClass::getClass(fullName)) package->addClass(std::make_unique<ClassInfo>());
  // Looked up again so that the caller gets the registered class, whether it was added just now or
  // earlier.
  return vcos::COSClass::getClass(fullName);
}

void InitializeLibrary() {
  vcos::COSPackage* internal = vcos::omGetGlobalPackage("vexor");
  // Each step goes one package deeper, so after the loop the pointer stands for
  // vexor.io.datastore.internal.
  for (char const* name : {"io", "datastore", "internal"}) internal = vcos::omGetSubPackage(internal, name);
  vcos::COSPackage* const channel = vcos::omGetSubPackage(internal, "channel");

  internal->addFunction(std::make_unique<IsValidIRI>());
  internal->addFunction(std::make_unique<PathLookup>());
  internal->addFunction(std::make_unique<LocalPathToIRI>());
  internal->addFunction(std::make_unique<IRIToLocalPath>());
  omSafeRegisterPackagedClass<NativeIRIChannel>(channel, "NativeIRIChannel");
}

}  // namespace
}  // namespace storefs

extern "C" VX_EXPORT void VXInitialize_libstorefs() {
  // A local static is constructed once, so repeated calls register nothing more. Its constructor
  // runs InitializeLibrary first and then loads the library; false keeps the name free of the
  // prefix.
  static builtins::util::SafeLibraryLoader const loader("libstorefs", storefs::InitializeLibrary, false);
}

// This drops the module's own hold on the storage system, after which references handed out
// earlier must not be counted on.
extern "C" VX_EXPORT void VXTerminate_libstorefs() { storefs::storageutils::DestroyStorageInstance(); }
