// What the routing's records hold.
//
// Every record has Severity, Message, UIMode, Stage, ModelName, Component and Category. The record of a
// stage's start or stop is told from a message's by its StageState.

#pragma once

#include <string_view>

#include "diagrouting/fwd.hpp"
#include "platform/engine/msgmanager/record.hpp"

namespace diagrouting::utils {

struct AttributeNames {
  using Name = std::u16string_view;

  // int: a TesselMessagingUtil::Severity
  static constexpr Name Severity() { return u"Severity"; }
  // int: 1 when a stage starts, 0 when it stops
  static constexpr Name StageState() { return u"StageState"; }

  // bool: true for the viewer, false for the command line
  static constexpr Name UIOrigin() { return u"UIMode"; }

  // std::u16string. A message may hold hyperlink markup.
  static constexpr Name Message() { return u"Message"; }
  static constexpr Name MessageId() { return u"MessageId"; }
  static constexpr Name Stage() { return u"Stage"; }
  static constexpr Name StageId() { return u"StageId"; }
  static constexpr Name ModelName() { return u"ModelName"; }
  static constexpr Name Component() { return u"Component"; }
  static constexpr Name Category() { return u"Category"; }

  // SharedQxArrPtr, in the forms of message_data.hpp
  static constexpr Name Causes() { return u"Causes"; }
  static constexpr Name Objects() { return u"Objects"; }
  static constexpr Name Stack() { return u"Stack"; }

  // std::shared_ptr<intf::DVCallbackList>
  static constexpr Name Callbacks() { return u"Callbacks"; }
};

}  // namespace diagrouting::utils

namespace diagrouting::intf {

// Accepts exactly the names above. A record starts with Severity 0, UIMode false and an empty Message.
class VX_EXPORT TesselMessagingAttribPolicy : public tsmsgmgr::message_manager::AttributePolicyIntUC {
 public:
  bool isValidAttribute(std::u16string_view name) const override;
  std::shared_ptr<MessageRecordUC> getDefaultAttribList() const override;
};

// Passes the records of one UIMode. A record that has none counts as the command line's.
class VX_EXPORT MessageOriginFilter {
 public:
  explicit MessageOriginFilter(bool uiMode) : uiMode_(uiMode) {}
  bool operator()(MessageRecordDataUC const& record) const;

 private:
  bool uiMode_;
};

}  // namespace diagrouting::intf
