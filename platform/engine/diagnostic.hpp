// The engine's diagnostic: a list of items, each with an identifier, a message, the handles of the objects
// concerned, a cause (another diagnostic), a call stack and metadata. report.hpp throws and reports one.
//
// Ownership. A diagnostic belongs to its maker until it is thrown, reported, attached, appended or discarded.
// Those calls take the pointer by reference and set it to null.
//
// Null reads as a diagnostic without items. An item index out of range, or changing the last item of a
// diagnostic that has none, is the error "TS_SERVICES:diagnostic:noSuchItem". What the readers answer is
// borrowed, and good until the diagnostic changes.

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "platform/foundation/exceptions.hpp"

struct tssvDiagnosticImpl;

namespace tssv {

using StackEntry = std::tuple<std::string, std::string, std::int32_t>;  // file, function, line
using Stack = std::vector<StackEntry>;
using MetaData = std::variant<std::int64_t, std::string, std::u16string>;

}  // namespace tssv

// ---- Making and discarding

VX_EXPORT tssvDiagnosticImpl* tssvCreateDiagnosticFromMessageID(resource_core::BaseMsgID const& id);
VX_EXPORT tssvDiagnosticImpl* tssvCreateDiagnosticFromIdAndMsg(std::string_view id,
                                                               std::u16string_view message);
VX_EXPORT tssvDiagnosticImpl* tssvCreateDiagnosticFromIdAndMsg(double const* handles, int handleCount,
                                                               std::string_view id,
                                                               std::u16string_view message);
// A copy of the whole diagnostic of a VExceptionEnvelope; otherwise the exception's text and, if it has one,
// its identifier. The flag has no effect.
VX_EXPORT tssvDiagnosticImpl* tssvCreateDiagnosticFromIException(fl::except::IException const& error, bool);
// Its identifier is "Vexor:nomem".
VX_EXPORT tssvDiagnosticImpl* tssvCreateMemoryAllocationDiagnostic();
VX_EXPORT tssvDiagnosticImpl* tssvCreateEmptyDiagnostic();

VX_EXPORT void tssvDiscardDiagnostic(tssvDiagnosticImpl*& diagnostic);

// ---- Changing

// Moves the items of `more` to the end of the diagnostic, which must be another one and not null.
VX_EXPORT void tssvAppendDiagnostic(tssvDiagnosticImpl* diagnostic, tssvDiagnosticImpl*& more);
// The items of `cause` follow the causes that the last item has already.
VX_EXPORT void tssvAddCauseToLastDiagnosticItem(tssvDiagnosticImpl* diagnostic, tssvDiagnosticImpl*& cause);
VX_EXPORT void tssvSetStackOfLastDiagnosticItem(tssvDiagnosticImpl* diagnostic, tssv::Stack stack);

// ---- Reading

VX_EXPORT int tssvGetNumItemsInDiagnostic(tssvDiagnosticImpl const* diagnostic);
VX_EXPORT char const* tssvGetIdentifierFromDiagnosticItem(tssvDiagnosticImpl const* diagnostic, int item);
VX_EXPORT char16_t const* tssvGetMessageFromDiagnosticItem(tssvDiagnosticImpl const* diagnostic, int item);
VX_EXPORT std::vector<double> const& tssvGetHandlesFromDiagnosticItem(tssvDiagnosticImpl const* diagnostic,
                                                                      int item);
// Never null: an item without a cause has an empty one.
VX_EXPORT tssvDiagnosticImpl const* tssvGetCauseFromDiagnosticItem(tssvDiagnosticImpl const* diagnostic,
                                                                   int item);
// Appends the item's call stack.
VX_EXPORT void tssvPopulateMStackFromDiagnostic(tssv::Stack& entries, tssvDiagnosticImpl const* diagnostic,
                                                int item);

namespace tssv {

// The metadata of the last item. Reading answers null if there is no such key, or no item.
VX_EXPORT void SetMetaDataOfLastDiagnostic(tssvDiagnosticImpl* diagnostic, std::u16string const& key,
                                           MetaData value);
VX_EXPORT MetaData const* GetMetaDataFromLastDiagnostic(tssvDiagnosticImpl const* diagnostic,
                                                        std::u16string const& key);

struct DiagnosticDeleter {
  void operator()(tssvDiagnosticImpl* diagnostic) const { tssvDiscardDiagnostic(diagnostic); }
};

// An owner. The calls that take a diagnostic over accept `owner.release()`, and any other temporary.
using DiagnosticPtr = std::unique_ptr<tssvDiagnosticImpl, DiagnosticDeleter>;

}  // namespace tssv

inline void tssvAppendDiagnostic(tssvDiagnosticImpl* diagnostic, tssvDiagnosticImpl*&& more) {
  tssvAppendDiagnostic(diagnostic, more);
}

inline void tssvAddCauseToLastDiagnosticItem(tssvDiagnosticImpl* diagnostic, tssvDiagnosticImpl*&& cause) {
  tssvAddCauseToLastDiagnosticItem(diagnostic, cause);
}
