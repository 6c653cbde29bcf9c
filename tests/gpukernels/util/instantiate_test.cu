#include "gpukernels/util/instantiate.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace gpuruntime {

struct Probe {
  template <class A, class B, int n>
  struct VX_EXPORT Invoker {
    size_t operator()() const;
  };
};

template <class A, class B, int n>
size_t Probe::Invoker<A, B, n>::operator()() const {
  return n * sizeof(A) + sizeof(B);
}

VX_INSTANTIATE(Probe, VX_ALL_TYPES, VX_ALL_TYPES, (1)(100))

// Nothing here uses these instances, so only the macro can have emitted them.
TEST(Instantiate, ExportsEveryCombinationAndNoOther) {
  auto const exported = [](std::string const& arguments) {
    return dlsym(RTLD_DEFAULT, ("_ZNK10gpuruntime5Probe7InvokerI" + arguments + "EclEv").c_str()) != nullptr;
  };
  EXPECT_TRUE(exported("ddLi1E"));
  EXPECT_TRUE(exported("10ulonglong2aLi100E"));
  EXPECT_TRUE(exported("x7double2Li1E"));
  EXPECT_FALSE(exported("ddLi2E"));
  EXPECT_FALSE(exported("cdLi1E"));
  EXPECT_NE(dlsym(RTLD_DEFAULT, "_ZN10gpuruntime21_forceInstantiation3_ERNS_6detail6OpaqueEPNS_5ProbeE"),
            nullptr);
}

}  // namespace gpuruntime
