#include "gpukernels/elmath/compare_kernel.hpp"

namespace gpuruntime {

VX_INSTANCES(ElementwiseCompare, VX_COMPLEX_TYPES, VX_ALL_TYPES)

}  // namespace gpuruntime
