// Loading the library enters the solver in the host's factory.

#include "daesolver/daskr.hpp"
#include "platform/daekernel/solver/factory.hpp"

namespace dae::daskr {

VX_EXPORT kernel::solver::linearly_implicit::Factory::Registration<DASKR> registerDASKR;

}  // namespace dae::daskr
