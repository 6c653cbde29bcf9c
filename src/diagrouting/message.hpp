// A message: what the engine has to say, collected until it is dispatched.
//
// It has any number of items, each of which becomes one record. Causes, objects and callbacks are added to
// the first; without an item they are ignored. A message that has been dispatched or disabled ignores every
// change, assignment included.

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diagrouting/message_data.hpp"
#include "diagrouting/messaging_util.hpp"
#include "platform/engine/report.hpp"

namespace diagrouting::utils {
class LockedManagerPtr;
}

namespace diagrouting::intf {

class VX_EXPORT MVMessageBase {
 public:
  using Severity = TesselMessagingUtil::Severity;

  explicit MVMessageBase(Severity severity) : severity_(severity) {}
  // A copy shares the items. It is enabled, whatever the original is.
  MVMessageBase(MVMessageBase const& other);
  MVMessageBase& operator=(MVMessageBase const& other);
  virtual ~MVMessageBase() = 0;

  void addCause(std::shared_ptr<utils::MVMessageData> cause);
  MVMessageBase& category(std::u16string const& category);
  MVMessageBase& component(std::u16string const& component);

  void disable() { enabled_ = false; }

  // Pushes the records and disables the message. Answers whether it was enabled and a sink took every record.
  // An item that no sink takes, or that comes while another record is being delivered, is written to the
  // console's error stream.
  bool dispatch();

 private:
  friend class MVMessage;

  // What replaces the MessagingContext's answers.
  struct Overrides {
    std::optional<bool> uiMode;
    std::optional<std::u16string> stage;
    std::optional<std::u16string> modelName;
  };

  // The item that takes additions, or null if none does.
  utils::MVMessageData* head() const;
  bool push(utils::MVMessageData const& item, utils::LockedManagerPtr const& manager) const;

  utils::MVMessageDataList items_;
  bool enabled_ = true;
  Severity severity_;
  std::u16string category_;
  std::u16string component_;
  Overrides overrides_;
};

class VX_EXPORT MVMessage : public MVMessageBase {
 public:
  // Without items.
  MVMessage() : MVMessage(Severity::Info) {}
  explicit MVMessage(Severity severity) : MVMessageBase(severity) {}

  // With one item.
  MVMessage(Severity severity, std::u16string const& message, std::u16string const& messageId);
  MVMessage(Severity severity, resource_core::BaseMsgID const& id);

  // With the items of a diagnostic, which stays the caller's (see diagnostic_items.hpp). The metadata "UI"
  // (an integer), "STAGE" and "MDL_NAME" (texts) of its last item override the context.
  MVMessage(Severity severity, tssvDiagnosticImpl const* diagnostic);
  MVMessage(Severity severity, Tandrel::VException::VExceptionEnvelope const& exception);

  MVMessage& category(std::u16string const& category);
  MVMessage& component(std::u16string const& component);

  // The items of the others become causes, with their own causes but without stacks, objects and callbacks.
  MVMessage& causes(MVMessageBase const& other);
  MVMessage& causes(std::vector<std::shared_ptr<MVMessageBase>> const& others);

  MVMessage& objects(utils::SharedQxArrPtr const& objects);

  // Adds a DVOpenFcnCallback that calls the function, or has the interpreter evaluate the command.
  MVMessage& openFcnCallback(boost::function<void()> const& function);
  MVMessage& openFcnCallback(std::string const& command);
  MVMessage& openFcnCallback(char const* command) { return openFcnCallback(std::string(command)); }

 private:
  void constructObject(tssvDiagnosticImpl const* diagnostic);
};

}  // namespace diagrouting::intf
