// One open stage. Internal to the library: callers use MVStage.
//
// The open stages of a model form a chain, one for the UI and one for the command line. A map leads from the
// model to the innermost stage of its chain. A stage may be closed before its handler is destroyed; from then
// on nothing points to the handler.

#pragma once

#include <map>
#include <string>
#include <vector>

#include "diagrouting/context.hpp"

namespace diagrouting::impl {

class StageHandler {
 public:
  using ActiveStageMap = std::map<std::u16string, StageHandler*>;

  // Inside a context that has a model and a stage, the context's model and mode replace the given ones. If
  // this throws, the stage has left no trace.
  StageHandler(std::u16string stageName, std::u16string modelName, bool uiMode, std::u16string stageId);
  ~StageHandler();
  StageHandler(StageHandler const&) = delete;
  StageHandler& operator=(StageHandler const&) = delete;

  // Closes the stages inside this one, and then this one. All are closed even if a receiver of their records
  // throws; the first exception passes on afterwards.
  void kill();

  // Kills both chains of the model.
  static void closeStageHierarchy(std::u16string const& modelName);

 private:
  bool init();
  // Ends this stage and those inside it, without records, and appends their contexts, the innermost first.
  void deactivate(std::vector<intf::MessagingContext::Entry>& contexts);
  void leaveChain();
  ActiveStageMap& getActiveStageMap() const;
  void registerActiveChild(StageHandler* child);
  void deRegisterActiveChild() { child_ = nullptr; }
  static StageHandler* getRootStage(StageHandler* handler);

  // Being inline, they are made before, and destroyed after, the statics of each file that includes this one.
  static inline ActiveStageMap s_uiActiveStageMap;
  static inline ActiveStageMap s_cmdLineActiveStageMap;

  StageHandler* parent_ = nullptr;
  StageHandler* child_ = nullptr;
  std::u16string stageName_;
  std::u16string stageId_;
  std::u16string modelName_;
  bool active_ = true;
  bool uiMode_;
  intf::MessagingContext::Entry context_;
};

}  // namespace diagrouting::impl
