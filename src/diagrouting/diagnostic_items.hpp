// Takes one of the engine's diagnostics apart into the items of a message. The diagnostic stays the caller's.

#pragma once

#include <string>
#include <vector>

#include "diagrouting/message_data.hpp"

namespace diagrouting::intf {

// Appends an item, with its objects, stack and causes, for each item of the diagnostic.
VX_EXPORT void createCauseHierarchy(utils::MVMessageDataList& items, tssvDiagnosticImpl const* diagnostic);

// Appends one entry for each item to each list. If the first item is a wrapper of several errors
// (Defines::MULTIPLE_ERROR_WRAPPER_ID) and has causes, those stand in its place.
VX_EXPORT void splitDiagnostic(tssvDiagnosticImpl const* diagnostic, std::vector<std::u16string>& messages,
                               std::vector<std::u16string>& messageIds,
                               std::vector<std::vector<double>>& handles,
                               std::vector<utils::MVMessageStack>& stacks,
                               std::vector<utils::MVMessageDataList>& causes);

// The items of a message that reports the diagnostic: one for each entry of splitDiagnostic.
utils::MVMessageDataList reportedItems(tssvDiagnosticImpl const* diagnostic);

}  // namespace diagrouting::intf
