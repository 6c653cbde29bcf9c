/*
 * Keeps the stack of contexts from which messages take their model, stage and UI mode. Entering
 * pushes a shared, immutable entry and returns it, and that pointer is the key by which
 * removeContext later finds it. Simulation entries come from a cache of one, so the same pointer
 * can lie on the stack several times.
 */
#include "diagrouting/context.hpp"

#include <algorithm>
#include <string_view>

#include "diagrouting/permanent.hpp"

namespace diagrouting::intf {
namespace {

using Entry = MessagingContext::Entry;
using Event = TesselMessagingUtil::Event;

Entry makeEntry(std::u16string_view modelName, bool uiMode, MessagingContext::StageContext stage) {
  return std::make_shared<MessagingContext::ContextWrap>(MessagingContext::ContextWrap{
      std::u16string(modelName), std::make_shared<MessagingContext::StageContext>(std::move(stage)), uiMode});
}

MessagingContext::StageContext stageOf(Event event) {
  return {TesselMessagingUtil::getStageName(event, false), TesselMessagingUtil::getStageName(event, true)};
}

Entry simulationEntry(std::u16string_view modelName, bool uiMode) {
  static auto& cached = permanent<Entry>();
  // A change of model or mode replaces the cached entry. Stack positions that hold the old one
  // share its ownership and keep it alive.
  if (!cached || cached->modelName != modelName || cached->uiMode != uiMode) {
    cached = makeEntry(modelName, uiMode, stageOf(Event::Simulation));
  }
  return cached;
}

}  // namespace

std::vector<Entry>& MessagingContext::s_contextStorage() {
  static auto& storage = permanent<std::vector<Entry>>();
  return storage;
}

MessagingContext::ContextWrap const& MessagingContext::current() {
  // Stands in for the top of an empty stack. Its stage is empty but not null, so the accessors can
  // dereference it unchecked.
  static auto const& none = permanent<Entry>(makeEntry(u"", false, {}));
  return s_contextStorage().empty() ? *none : *s_contextStorage().back();
}

bool MessagingContext::isInUIMode() { return current().uiMode; }
std::u16string const& MessagingContext::modelName() { return current().modelName; }
std::u16string const& MessagingContext::stageName() { return current().stage->name; }
std::u16string const& MessagingContext::stageId() { return current().stage->id; }

Entry MessagingContext::enterContext(std::u16string const& modelName, bool uiMode,
                                     std::u16string const& stageName, std::u16string const& stageId) {
  return s_contextStorage().emplace_back(makeEntry(modelName, uiMode, {stageName, stageId}));
}

Entry MessagingContext::enterContext(char16_t const* modelName, Event event, bool uiMode) {
  std::u16string_view const model = modelName ? modelName : u"";
  // Relies on the order of the enumerators: every event from Simulation to SimulationEnd gets the
  // Simulation stage.
  bool const simulating = event >= Event::Simulation && event <= Event::SimulationEnd;
  return s_contextStorage().emplace_back(simulating ? simulationEntry(model, uiMode)
                                                    : makeEntry(model, uiMode, stageOf(event)));
}

void MessagingContext::clearContext() {
  if (!s_contextStorage().empty()) s_contextStorage().pop_back();
}

void MessagingContext::removeContext(Entry const& entry) {
  auto& storage = s_contextStorage();
  // Searches from the top, so of several equal pointers the newest goes. A reverse iterator's
  // base() lies one past its element, hence std::next: in {A, B, A}, removing A erases index 2 and
  // leaves {A, B}.
  auto const found = std::find(storage.rbegin(), storage.rend(), entry);
  if (found != storage.rend()) storage.erase(std::next(found).base());
}

}  // namespace diagrouting::intf
