#include "gpukernels/convolutions/matrix_kernels.hpp"

namespace gpuruntime {

VX_TAP_COUNT_INSTANCES(ConvolutionMatrix, double)
VX_FORCE_INSTANTIATION(ConvolutionMatrix, 2)

}  // namespace gpuruntime
