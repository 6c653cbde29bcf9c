// The message manager's classes under the names that the routing uses. To read or build a record, include
// attributes.hpp.

#pragma once

namespace tsmsgmgr::message_manager {
class MessageManagerUC;
class MessageRecordDataUC;
class MessageRecordUC;
}  // namespace tsmsgmgr::message_manager

namespace diagrouting {
using tsmsgmgr::message_manager::MessageManagerUC;
using tsmsgmgr::message_manager::MessageRecordDataUC;
using tsmsgmgr::message_manager::MessageRecordUC;
}  // namespace diagrouting
