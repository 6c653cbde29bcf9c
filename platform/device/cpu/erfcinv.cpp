/*
 * Inverts erfc through Boost with domain and overflow errors ignored, as an exception leaving a
 * noexcept function would terminate the program.
 */
#include <boost/math/special_functions/erf.hpp>

#include "platform/device/arithmetic.hpp"

double erfcinv(double x) noexcept {
  using namespace boost::math::policies;
  using Quiet = policy<domain_error<ignore_error>, overflow_error<ignore_error>, promote_double<false>>;
  return std::isnan(x) ? x : boost::math::erfc_inv(x, Quiet());
}

float erfcinvf(float x) noexcept { return static_cast<float>(erfcinv(x)); }
