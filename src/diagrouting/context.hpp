// What the engine is working on: a process-wide stack whose top gives each message its model, stage and UI
// mode.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "diagrouting/messaging_util.hpp"

namespace diagrouting::intf {

class VX_EXPORT MessagingContext {
 public:
  struct StageContext {
    std::u16string name;
    std::u16string id;
  };

  struct ContextWrap {
    std::u16string modelName;
    std::shared_ptr<StageContext const> stage;
    bool uiMode;
  };

  using Entry = std::shared_ptr<ContextWrap const>;

  // False or empty while the stack is empty. A text is good until its context is removed.
  static bool isInUIMode();
  static std::u16string const& modelName();
  static std::u16string const& stageName();
  static std::u16string const& stageId();

  // These push a context, and answer it. The engine enters the simulation's at every step, so that one is
  // reused while the model and the mode stay the same.
  static Entry enterContext(std::u16string const& modelName, bool uiMode, std::u16string const& stageName,
                            std::u16string const& stageId);
  static Entry enterContext(char16_t const* modelName, TesselMessagingUtil::Event event, bool uiMode);

  // Removes the top context, if there is one.
  static void clearContext();
  // Removes this context wherever it lies, if it is still there.
  static void removeContext(Entry const& entry);

 private:
  static std::vector<Entry>& s_contextStorage();
  static ContextWrap const& current();
};

}  // namespace diagrouting::intf
