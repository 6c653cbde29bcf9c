// Between the engine's diagnostics and the host arrays that records carry; and the console of last resort.

#pragma once

#include <string>
#include <vector>

#include "diagrouting/shared_array.hpp"
#include "platform/engine/diagnostic.hpp"

namespace diagrouting::utils {

struct VX_EXPORT Defines {
  static std::u16string const& NAGCTLR_AS_CALLER();
  // The identifier of an error that only stands for its causes.
  static std::string const MULTIPLE_ERROR_WRAPPER_ID;
};

struct VX_EXPORT DVUtils {
  // Writes a line to the command window's error stream, past any tap.
  static void dispatchToSafeConsole(std::u16string const& text);

  // A cell column of double scalars; null if there are no values.
  static matrix::unique_array createCellArrayFromDoubleVector(std::vector<double> const& values);

  // utils::formDiagnostic, followed by addCauses.
  static tssv::DiagnosticPtr formDiagnostic(std::u16string const& messageId, std::u16string const& message,
                                            SharedQxArrPtr const& causes, SharedQxArrPtr const& objects,
                                            bool skipObjects);
};

struct VX_EXPORT GeneralUtils {
  // Appends one entry for each item to each list.
  static void splitDiagnostic(tssvDiagnosticImpl const* diagnostic, std::vector<std::u16string>& messages,
                              std::vector<std::u16string>& messageIds,
                              std::vector<std::vector<double>>& handles, std::vector<SharedQxArrPtr>& causes);
};

// A diagnostic of one item. It has handles only if `objects` is a cell array whose every cell is a double
// array with a first element.
VX_EXPORT tssv::DiagnosticPtr formDiagnostic(std::u16string const& messageId, std::u16string const& message,
                                             qxArray const* objects, bool skipObjects);

// Gives the last item a cause for each element of `causes`, which may be null. Fields are found by name, and
// those that are missing count as empty.
VX_EXPORT void addCauses(tssvDiagnosticImpl* diagnostic, qxArray const* causes, bool skipObjects);

// A struct column with the fields "Message", "MessageId", "Objects" and "Causes" (the same form again), the
// last two unset where an item has none. Null if there are no items.
VX_EXPORT matrix::unique_array createCauseHierarchy(tssvDiagnosticImpl const* diagnostic);

}  // namespace diagrouting::utils
