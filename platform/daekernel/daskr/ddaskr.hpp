// The integrator for implicit systems G(t, y, y') = 0: backward differentiation of orders 1 to 5, with a
// dense iteration matrix. Its calling convention is Fortran's; SUNDIALS IDA does the work.
//
// The integer work array starts as zeros. The first step puts a token into it that names the problem's state,
// which lives until daskr_release(). A copy of the array names the same state. Different problems may run on
// different threads.

#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/foundation/export.hpp"

namespace dae::daskr {

using Integer = std::int64_t;

inline constexpr Integer kHighestOrder = 5;

// Positions in the option vector, from 0. Each entry is 0 or 1. Those without a name here ask for what is not
// offered, and must be 0.
struct Info {
  static constexpr std::size_t kContinue = 0;            // 0 starts anew; a good step writes 1
  static constexpr std::size_t kPerComponent = 1;        // the tolerances have n entries
  static constexpr std::size_t kSingleStep = 2;          // return after every step; must be 1
  static constexpr std::size_t kStopTime = 3;            // never pass RealWork::kStopTime; must be 1
  static constexpr std::size_t kJacobian = 4;            // a routine is given; else differences
  static constexpr std::size_t kBanded = 5;              // not offered
  static constexpr std::size_t kMaxStep = 6;             // obey RealWork::kMaxStep
  static constexpr std::size_t kInitialStep = 7;         // obey RealWork::kInitialStep
  static constexpr std::size_t kMaxOrder = 8;            // obey IntegerWork::kMaxOrder
  static constexpr std::size_t kConstraints = 9;         // not offered; 1 to 3 name their kinds
  static constexpr std::size_t kFindInitialValues = 10;  // not offered
  static constexpr std::size_t kExcludeAlgebraic = 15;   // not offered
  static constexpr std::size_t kSize = 20;
};

struct RealWork {
  static constexpr std::size_t kStopTime = 0;
  static constexpr std::size_t kMaxStep = 1;
  static constexpr std::size_t kInitialStep = 2;  // its sign does not matter

  static constexpr Integer leastSize(Integer n) { return 60 + 9 * n + n * n; }
};

struct IntegerWork {
  static constexpr std::size_t kMaxOrder = 2;
  // Counted since the problem was started.
  static constexpr std::size_t kJacobianEvaluations = 12;
  static constexpr std::size_t kErrorTestFailures = 13;
  static constexpr std::size_t kConvergenceFailures = 14;
  static constexpr std::size_t kToken = 39;

  static constexpr Integer leastSize(Integer n) { return 40 + n; }
};

enum ReturnCode : Integer {
  kStepTaken = 1,
  kStopTimeReached = 2,
  kInterpolated = 3,
  kNoProgress = -1,  // the steps have become too small to change the time
  kTooMuchAccuracy = -2,
  kBadErrorWeight = -3,  // a component and its absolute tolerance are both zero, or the state is not finite
  kErrorTestFailed = -6,
  kNoConvergence = -7,
  kRoutineFailed = -11,
  kIllegalInput = -33,
};

// Writes G to `delta`. `*ires` arrives as 0; -1 asks for a shorter step, and any other value ends the call.
using ResidualRoutine = void(double const* t, double* y, double* yp, double const* cj, double* delta,
                             Integer* ires, void* rpar, Integer* ipar);

// Writes dG/dy + cj dG/dy' to `pd`, which is n by n in column order and arrives as zeros.
using JacobianRoutine = void(double const* t, double* y, double* yp, double* pd, double const* cj, void* rpar,
                             Integer* ipar);

using UnusedRoutine = void();

}  // namespace dae::daskr

extern "C" {

// If the problem continues and `*tout` lies within its last step, interpolates there and changes only `*t`,
// `y` and `yp`. Otherwise takes one step towards `*tout`; it reads `*t`, `y` and `yp` when a problem starts,
// and writes them when it succeeds. `*idid` becomes a ReturnCode. An exception of `res` or `jac` reaches the
// caller. After a failure the problem can continue from its last good step.
//
// Preconditioners and root functions are not offered: `*nrt` must be 0.
VX_EXPORT void ddaskr_(dae::daskr::ResidualRoutine* res, dae::daskr::Integer const* neq, double* t, double* y,
                       double* yp, double const* tout, dae::daskr::Integer* info, double const* rtol,
                       double const* atol, dae::daskr::Integer* idid, double* rwork,
                       dae::daskr::Integer const* lrw, dae::daskr::Integer* iwork,
                       dae::daskr::Integer const* liw, void* rpar, dae::daskr::Integer* ipar,
                       dae::daskr::JacobianRoutine* jac, dae::daskr::UnusedRoutine* psol,
                       dae::daskr::UnusedRoutine* rt, dae::daskr::Integer const* nrt,
                       dae::daskr::Integer* jroot);

// Frees the state that the integer work array names, if any. Call it before the array is cleared or freed.
VX_EXPORT void daskr_release(dae::daskr::Integer* iwork) noexcept;
}
