#include "gpukernels/convolutions/matrix_kernels.hpp"

namespace gpuruntime {

VX_TAP_COUNT_INSTANCES(ConvolutionMatrix, float)

}  // namespace gpuruntime
