#include "gpukernels/convolutions/vector_kernel.hpp"

namespace gpuruntime {

VX_TAP_COUNT_INSTANCES(ConvolutionVector, double)
VX_FORCE_INSTANTIATION(ConvolutionVector, 2)

}  // namespace gpuruntime
