/*
 * Runs a message's action, either as a stored function whose exceptions become false, or as
 * interpreter text whose error is thrown on.
 */
#include "diagrouting/callback.hpp"

#include "platform/engine/report.hpp"

namespace diagrouting::intf {

DVCallback::~DVCallback() = default;

DVCallback::Type const& DVOpenFcnCallback::type() const {
  // Static because type() returns a reference, which must outlive the call.
  static constexpr Type kType = Type::OpenFcn;
  return kType;
}

bool DVOpenFcnCallback::operator()() {
  try {
    function_();  // an empty one throws
    return true;
  } catch (...) {
    return false;
  }
}

void mCallbackWrapper(std::string const& command) {
  utils::SharedQxArrPtr const text(qxCreateString(command.c_str()));
  qxArray const* const input = text.get();
  // A null result means that the evaluation succeeded.
  if (tssvDiagnosticImpl* error = tssvFEVAL_NoThrow(0, nullptr, 1, &input, "eval", true)) {
    tssvThrowIExceptionFromDiagnostic(error, nullptr);
  }
}

}  // namespace diagrouting::intf
