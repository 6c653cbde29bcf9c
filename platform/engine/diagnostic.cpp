/*
 * Builds, joins, reads and frees diagnostics, which are lists of items where each item's cause is
 * itself such a list. Access to an item by index goes through one checked function, so null, empty
 * and out-of-range cases end in the same error. Calls that take a diagnostic over first empty the
 * caller's pointer and then move the items into their new place. Readers hand out references and
 * pointers into the stored items, except for the call stack, which is copied.
 */
#include "platform/engine/diagnostic.hpp"

#include <algorithm>
#include <iterator>

#include "platform/engine/diagnostic_impl.hpp"
#include "platform/engine/report.hpp"
#include "platform/foundation/message_texts.hpp"

namespace {

// Serves const and mutable diagnostics alike; the item returned is const if the diagnostic is.
template <class Diagnostic>
auto& itemAt(Diagnostic* diagnostic, int index) {
  // A null diagnostic counts zero items, so every index is refused here before the pointer is
  // used.
  if (index < 0 || index >= tssvGetNumItemsInDiagnostic(diagnostic)) {
    throw fl::except::HostError("TS_SERVICES:diagnostic:noSuchItem", "The diagnostic has no such item.");
  }
  return diagnostic->items[static_cast<std::size_t>(index)];
}

template <class Diagnostic>
auto& lastItem(Diagnostic* diagnostic) {
  // With three items this asks for index 2. With none it asks for -1, which itemAt refuses, so no
  // separate test for an empty diagnostic is needed.
  return itemAt(diagnostic, tssvGetNumItemsInDiagnostic(diagnostic) - 1);
}

// `more` is taken by value: its items are moved out, and the emptied rest is destroyed on return.
void append(tssvDiagnosticImpl& diagnostic, tssvDiagnosticImpl more) {
  std::ranges::move(more.items, std::back_inserter(diagnostic.items));
}

}  // namespace

tssvDiagnosticImpl* tssvCreateDiagnosticFromMessageID(resource_core::BaseMsgID const& id) {
  return tssvCreateDiagnosticFromIdAndMsg(resource_core::identifierText(id), resource_core::messageText(id));
}

tssvDiagnosticImpl* tssvCreateDiagnosticFromIdAndMsg(std::string_view id, std::u16string_view message) {
  return tssvCreateDiagnosticFromIdAndMsg(nullptr, 0, id, message);
}

tssvDiagnosticImpl* tssvCreateDiagnosticFromIdAndMsg(double const* handles, int handleCount,
                                                     std::string_view id, std::u16string_view message) {
  tssv::DiagnosticItem item{std::string(id), std::u16string(message)};
  // The handles are copied, so the caller's array need not outlive the call. A count of -3 becomes
  // 0 and gives an empty range, as does null with 0.
  item.handles.assign(handles, handles + std::max(handleCount, 0));
  return new tssvDiagnosticImpl{{std::move(item)}};
}

tssvDiagnosticImpl* tssvCreateDiagnosticFromIException(fl::except::IException const& error, bool) {
  // This must come before the general case, which would keep only a text and an identifier and
  // lose causes, stacks and further items. The cast gives null for other exceptions.
  if (auto const* const envelope = dynamic_cast<Tandrel::VException::VExceptionEnvelope const*>(&error)) {
    // Copied, because the exception keeps its own diagnostic while the caller will own and discard
    // this one.
    return new tssvDiagnosticImpl(*envelope->diagnostic());
  }
  auto const* const userError = dynamic_cast<fl::except::IUserException const*>(&error);
  return tssvCreateDiagnosticFromIdAndMsg(userError ? userError->GetID() : "", error.ToUstringImpl());
}

tssvDiagnosticImpl* tssvCreateMemoryAllocationDiagnostic() {
  return tssvCreateDiagnosticFromIdAndMsg("Vexor:nomem", u"Out of memory.");
}

tssvDiagnosticImpl* tssvCreateEmptyDiagnostic() { return new tssvDiagnosticImpl; }

// The caller's pointer is null before the delete runs, so discarding twice does nothing the second
// time.
void tssvDiscardDiagnostic(tssvDiagnosticImpl*& diagnostic) { delete std::exchange(diagnostic, nullptr); }

void tssvAppendDiagnostic(tssvDiagnosticImpl* diagnostic, tssvDiagnosticImpl*& more) {
  append(*diagnostic, tssv::takeOver(more));
}

void tssvAddCauseToLastDiagnosticItem(tssvDiagnosticImpl* diagnostic, tssvDiagnosticImpl*& cause) {
  // Taken over before lastItem can throw. If the diagnostic has no items, the cause is still freed
  // and the caller's pointer is null, as after a success.
  tssvDiagnosticImpl causes = tssv::takeOver(cause);
  append(lastItem(diagnostic).cause, std::move(causes));
}

void tssvSetStackOfLastDiagnosticItem(tssvDiagnosticImpl* diagnostic, tssv::Stack stack) {
  lastItem(diagnostic).stack = std::move(stack);
}

int tssvGetNumItemsInDiagnostic(tssvDiagnosticImpl const* diagnostic) {
  return diagnostic ? static_cast<int>(diagnostic->items.size()) : 0;
}

char const* tssvGetIdentifierFromDiagnosticItem(tssvDiagnosticImpl const* diagnostic, int item) {
  return itemAt(diagnostic, item).id.c_str();
}

char16_t const* tssvGetMessageFromDiagnosticItem(tssvDiagnosticImpl const* diagnostic, int item) {
  return itemAt(diagnostic, item).message.c_str();
}

std::vector<double> const& tssvGetHandlesFromDiagnosticItem(tssvDiagnosticImpl const* diagnostic, int item) {
  return itemAt(diagnostic, item).handles;
}

tssvDiagnosticImpl const* tssvGetCauseFromDiagnosticItem(tssvDiagnosticImpl const* diagnostic, int item) {
  // Points into the item, which still owns the cause, so it must not be discarded.
  return &itemAt(diagnostic, item).cause;
}

void tssvPopulateMStackFromDiagnostic(tssv::Stack& entries, tssvDiagnosticImpl const* diagnostic, int item) {
  // An index out of range throws before `entries` is touched.
  std::ranges::copy(itemAt(diagnostic, item).stack, std::back_inserter(entries));
}

namespace tssv {

void SetMetaDataOfLastDiagnostic(tssvDiagnosticImpl* diagnostic, std::u16string const& key, MetaData value) {
  // An existing key gets the new value, which may be of another type of the variant.
  lastItem(diagnostic).metaData.insert_or_assign(key, std::move(value));
}

MetaData const* GetMetaDataFromLastDiagnostic(tssvDiagnosticImpl const* diagnostic,
                                              std::u16string const& key) {
  // Tested first because lastItem would throw, whereas a reader of metadata expects null.
  if (tssvGetNumItemsInDiagnostic(diagnostic) == 0) return nullptr;
  // Must stay a reference: the pointer returned leads into this map, and would dangle if it were a
  // local copy.
  auto const& metaData = lastItem(diagnostic).metaData;
  auto const found = metaData.find(key);
  return found == metaData.end() ? nullptr : &found->second;
}

}  // namespace tssv
