// Stages: the named stretches of the engine's work on a model, under which a viewer groups messages.

#pragma once

#include <memory>
#include <string>

#include "diagrouting/messaging_util.hpp"

namespace diagrouting::impl {
class StageHandler;
}

namespace diagrouting::intf {

// Keeps a stage open for as long as it lives, or until its model is closed or renamed. It is the
// MessagingContext meanwhile, and its start and stop are pushed as records. Inside another stage it takes
// that stage's model and mode. While TSFEAT_MessageViewer is off it does nothing.
//
// An empty model or stage name is an error. If a receiver of the start record throws, the exception passes on
// and the stage is not open; what a receiver of the stop record throws is dropped.
class VX_EXPORT MVStage {
 public:
  MVStage(std::u16string const& stageName, std::u16string const& modelName, bool uiMode);
  // The identifier's text is the stage's name, and its full key the stage's identifier.
  MVStage(resource_core::BaseMsgID const& stage, std::u16string const& modelName, bool uiMode);
  ~MVStage();

 private:
  std::unique_ptr<impl::StageHandler> handler_;
};

// Pushes the start and stop records of the engine's own stages, without opening one or changing the context.
class VX_EXPORT TesselEventNotifier {
 public:
  static void setBeginEvent(TesselMessagingUtil::Event event);
  static void setEndEvent(TesselMessagingUtil::Event event);
  static void notifyEventBegin();
  static void notifyEventEnd();

 private:
  static TesselMessagingUtil::Event s_beginEvent;
  static TesselMessagingUtil::Event s_endEvent;
};

}  // namespace diagrouting::intf
