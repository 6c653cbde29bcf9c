/*
 * Watches the list of Phylax classes grow from empty, to one class on its first use, to all of
 * them when the module loads, and then stay as it is. The steps share one test because
 * registration lasts for the whole process and the first check needs an untouched list.
 */
#include <gtest/gtest.h>

#include "platform/runtime/module.hpp"
#include "simrunmeta/classes.hpp"
#include "simrunmeta/module.hpp"

namespace {

std::string registeredNames() {
  std::string names;
  for (auto const& description : UDApplication::named("Phylax").getClasses())
    names += description->getName() + ' ';
  return names;
}

TEST(Registration, HappensOnFirstUseOrOnLoadingAndOnlyOnce) {
  EXPECT_EQ(registeredNames(), "");
  UDHandle const early = GetPlxCompartmentMetadataUDC()->construct();
  EXPECT_EQ(registeredNames(), "CompartmentMetadata ");

  // CompartmentMetadata leads because it was used first; loading adds only the missing ones.
  std::string const all =
      "CompartmentMetadata SpeciesMetadata ParameterMetadata FluxMetadata SensitivityMetadata RunMetadata "
      "SimulationMetadata ";
  runtime::Module const module("libsimrunmeta", "libsimrunmeta");
  EXPECT_EQ(registeredNames(), all);

  EXPECT_TRUE(VXInitialize_libsimrunmeta());
  simdata_initialize();
  PlxFluxMetadataNS::initDataTypes();
  PlxSimMetadataNS::clearDataTypes();
  EXPECT_EQ(registeredNames(), all);
  EXPECT_EQ(early->getClass(), GetPhyloApp()->findClass("CompartmentMetadata"));
}

}  // namespace
