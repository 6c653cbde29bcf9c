#include "gpukernels/convolutions/vector_kernel.hpp"

namespace gpuruntime {

VX_TAP_COUNT_INSTANCES(ConvolutionVector, double2)

}  // namespace gpuruntime
