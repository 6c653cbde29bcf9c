/*
 * Checks that classes declared into a package fetched beforehand stay usable after their module
 * has been loaded and destroyed twice, and that property reads reach a function the host
 * registers.
 */
#include "platform/objects/vcos.hpp"
#include "tests/fixednum/numbers.hpp"

namespace test {
namespace {

TEST(Declaration, FillsAnExistingPackageAndOutlivesTheModule) {
  vcos::COSPackage* const fixed = vcos::omGetGlobalPackage("fixed");
  runtime::ScopedFunction const hostsOwn(
      "fiPropGetImpl", [](int, qxArray* out[], int, qxArray const*[]) { out[0] = qxCreateString("host"); });
  for (int i = 0; i < 2; ++i) runtime::Module const module("libfixednumclass", "libfixednumclass");
  EXPECT_NE(fixed->findClass("Cast"), nullptr);
  EXPECT_SAME(getProperty(fi(num(3)), "Slope"), text("host"));
}

}  // namespace
}  // namespace test
