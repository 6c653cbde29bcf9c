// The module's entries and packages.

#include "fixednum/classes.hpp"

using namespace fixednum;

namespace {

template <class... ClassInfos>
class PackageInfo : public vcos::COSPackageInfo {
 public:
  static void addClasses(vcos::COSPackage* package) {
    (package->addClassInfo(std::make_unique<ClassInfos>()), ...);
  }

  void initializePackage(vcos::COSPackage* package) final {
    static bool initialized = false;
    if (initialized) return;
    addClasses(package);
    initialized = true;
  }
};

struct FixedCOSPackageInfo final : PackageInfo<BinaryScalingClassInfo, CastClassInfo> {
  static constexpr char const* kName = "fixed";
  char const* getName() const override { return kName; }
};

struct EmbeddedCOSPackageInfo final : PackageInfo<AbstractFiClassInfo> {
  static constexpr char const* kName = "embedded";
  char const* getName() const override { return kName; }
};

// A package that another module has made gets the classes at once, a new one at its first use.
template <class Info>
void declarePackage() {
  if (vcos::COSPackage* const package = vcos::COSPackage::getPackage(Info::kName)) {
    Info::addClasses(package);
  } else {
    vcos::COSPackage::getRoot()->addPackage(std::make_unique<Info>());
  }
}

}  // namespace

void VCOSNumberUtils::declareClasses() {
  static bool declared = false;
  if (declared) return;
  declarePackage<FixedCOSPackageInfo>();
  declarePackage<EmbeddedCOSPackageInfo>();
  defineInterpreterFunctions();
  declared = true;
}

void VCOSNumberUtils::loadFiClasses() {
  static bool loaded = false;
  if (loaded) return;
  qxDestroyArray(qxCreateClassArray("embedded.fi"));
  loaded = true;
}

extern "C" VX_EXPORT void VXInitialize_libfixednumclass() { VCOSNumberUtils::declareClasses(); }

// Packages and classes stay registered.
extern "C" VX_EXPORT void VXTerminate_libfixednumclass() {}
