// The one gate through which records reach the message manager.

#pragma once

#include <memory>

#include "diagrouting/fwd.hpp"
#include "diagrouting/processing.hpp"

namespace diagrouting::utils {

// Only one at a time holds the manager. Any that is made meanwhile, say by a listener that reports something,
// is empty, and must not be used. This guards against re-entry, not against other threads.
class VX_EXPORT LockedManagerPtr {
 public:
  LockedManagerPtr();
  ~LockedManagerPtr();
  LockedManagerPtr(LockedManagerPtr const&) = delete;
  LockedManagerPtr& operator=(LockedManagerPtr const&) = delete;

  explicit operator bool() const { return manager_ != nullptr; }
  std::shared_ptr<MessageManagerUC>& operator*() { return manager_; }
  std::shared_ptr<MessageManagerUC> const& operator*() const { return manager_; }

  MessageRecordUC getRecord() const;

  // Lets the processors see the metadata of a record marked for the UI, stores it, settles the record's
  // UIMode and pushes it. Answers whether a sink took it.
  bool pushRecord(MessageRecordUC record, processing::MessageMetaData& metaData) const;

  static void applyMetaData(processing::MessageMetaData const& metaData, MessageRecordUC& record);

  static bool isProcessing();
  static void beginProcessing();
  static void endProcessing();

 private:
  static bool s_isProcessing;

  std::shared_ptr<MessageManagerUC> manager_;
};

}  // namespace diagrouting::utils
