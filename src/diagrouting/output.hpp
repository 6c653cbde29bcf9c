// The way into the routing: making messages, and saying where they go. For the host's main thread only.
//
//   TesselOutput::warning(u"The step is too large.", u"solver:stepSize").component(u"Solver").dispatch();

#pragma once

#include <map>
#include <memory>
#include <string>

#include "diagrouting/command_line.hpp"
#include "diagrouting/message.hpp"
#include "diagrouting/processing.hpp"

namespace diagrouting::utils {
class LogWriter;
}

namespace diagrouting::intf {

// Makes the messages of one severity, as MVMessage's constructors do. Nothing is sent before `dispatch`.
struct MessageMaker {
  [[nodiscard]] MVMessage operator()(std::u16string const& message, std::u16string const& messageId) const {
    return {severity, message, messageId};
  }
  [[nodiscard]] MVMessage operator()(resource_core::BaseMsgID const& id) const { return {severity, id}; }
  [[nodiscard]] MVMessage operator()(tssvDiagnosticImpl const* diagnostic) const {
    return {severity, diagnostic};
  }
  [[nodiscard]] MVMessage operator()(Tandrel::VException::VExceptionEnvelope const& exception) const {
    return {severity, exception};
  }

  TesselMessagingUtil::Severity severity;
};

class VX_EXPORT TesselOutput {
 public:
  static constexpr MessageMaker error{TesselMessagingUtil::Severity::Error};
  static constexpr MessageMaker warning{TesselMessagingUtil::Severity::Warning};
  static constexpr MessageMaker highPriorityWarning{TesselMessagingUtil::Severity::HighPriorityWarning};
  static constexpr MessageMaker info{TesselMessagingUtil::Severity::Info};

  // The first call, which is made when the library loads, creates the manager and its command-line sink.
  static TesselOutput& instance();
  static std::u16string const& getManagerName();

  // The caller keeps the processor alive.
  static void registerProcessor(std::shared_ptr<processing::Processor> const& processor);

  // Makes the receiver the viewer, in place of any earlier one. Null is refused.
  static bool setUIReceiver(std::shared_ptr<interception::MVInterceptor> const& receiver);

  // A log gets what reaches the command line and the viewer of the time when it starts. It is known by its
  // name as spelled: starting it twice is the error ACTIVE_LOG_FILE, stopping an unknown one
  // INACTIVE_LOG_FILE.
  static void startLogging(std::u16string const& fileName, bool utf8);
  static void stopLogging(std::u16string const& fileName);

  // These close the model's stages and tell the receivers. They do nothing while TSFEAT_MessageViewer is off.
  static void internalCloseModel(std::u16string const& modelName);
  static void internalModelRename(std::u16string const& oldName, std::u16string const& newName);

  static void registerCLTestListener(utils::CommandLineMessageProcessor::TestListener listener);
  static void setCLTestListenerStatus(bool on);

  TesselOutput(TesselOutput const&) = delete;
  TesselOutput& operator=(TesselOutput const&) = delete;

 private:
  TesselOutput();
  void init();
  bool setUIReceiverImpl(std::shared_ptr<interception::MVInterceptor> const& receiver);
  // The viewer, if there is one, and the command line.
  std::vector<std::shared_ptr<interception::MVInterceptor>> receivers() const;

  std::shared_ptr<interception::MVInterceptor> uiReceiver_;
  std::shared_ptr<utils::CommandLineMessageProcessor> commandLine_;
  std::map<std::u16string, std::shared_ptr<utils::LogWriter>> logWriters_;
};

}  // namespace diagrouting::intf
