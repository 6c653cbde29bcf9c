/*
 * Builds a stage's handler when the viewer feature is on and otherwise leaves the pointer null, so
 * that destroying the stage then closes nothing. The notifier keeps its begin and end events in
 * statics that all callers share, and turns them into names only when a record is pushed.
 */
#include "diagrouting/stage.hpp"

#include "diagrouting/stage_handler.hpp"
#include "platform/engine/feature.hpp"
#include "platform/engine/text.hpp"

namespace diagrouting::intf {

using Util = TesselMessagingUtil;

MVStage::MVStage(std::u16string const& stageName, std::u16string const& modelName, bool uiMode) {
  if (!TSFEAT_MessageViewer->isOn()) return;
  handler_ = std::make_unique<impl::StageHandler>(stageName, modelName, uiMode, u"");
}

MVStage::MVStage(resource_core::BaseMsgID const& stage, std::u16string const& modelName, bool uiMode) {
  if (!TSFEAT_MessageViewer->isOn()) return;
  handler_ = std::make_unique<impl::StageHandler>(tssvGetMessageFromMessageIDAsUString(stage, true),
                                                  modelName, uiMode, getFullCatalogKey(stage));
}

// Defined here, where StageHandler is a complete type, because the unique_ptr has to delete it.
MVStage::~MVStage() = default;

Util::Event TesselEventNotifier::s_beginEvent = Util::Event::None;
Util::Event TesselEventNotifier::s_endEvent = Util::Event::None;

void TesselEventNotifier::setBeginEvent(Util::Event event) { s_beginEvent = event; }

void TesselEventNotifier::setEndEvent(Util::Event event) { s_endEvent = event; }

void TesselEventNotifier::notifyEventBegin() {
  Util::startStage(Util::getStageName(s_beginEvent, false), {}, Util::getStageName(s_beginEvent, true));
}

void TesselEventNotifier::notifyEventEnd() {
  Util::stopStage(Util::getStageName(s_endEvent, false), {}, Util::getStageName(s_endEvent, true));
}

}  // namespace diagrouting::intf
