#include "gpukernels/elmath/compare_kernel.hpp"

namespace gpuruntime {

VX_INSTANCES(ElementwiseCompare, VX_REAL_AND_LOGICAL_TYPES, VX_ALL_TYPES)
VX_FORCE_INSTANTIATION(ElementwiseCompare, 2)

}  // namespace gpuruntime
