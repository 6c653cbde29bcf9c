#include "gpukernels/convolutions/vector_kernel.hpp"

namespace gpuruntime {

VX_TAP_COUNT_INSTANCES(ConvolutionVector, float2)

}  // namespace gpuruntime
