// Message managers. Each has a name and named sinks, and hands every record that is pushed to the sinks whose
// filters pass it. Nothing is locked: managers belong to the main thread.

#pragma once

#include <boost/function/function1.hpp>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/msgmanager/record.hpp"

namespace tsmsgmgr::message_manager {

class VX_EXPORT MessageSinkUC {
 public:
  using Function = boost::function<void(MessageRecordDataUC const&)>;
  using Filter = boost::function<bool(MessageRecordDataUC const&)>;

  explicit MessageSinkUC(Function function) : function_(std::move(function)) {}

  // Without a filter the sink takes every record.
  void setFilter(Filter filter) { filter_ = std::move(filter); }

  // Answers whether the sink took the record.
  bool offer(MessageRecordDataUC const& record) const;

 private:
  Function function_;
  Filter filter_;
};

class VX_EXPORT MessageManagerUC {
 public:
  // A manager lives until the process ends. If the name is taken, the manager that has it is the answer and
  // keeps its policy. The flag has no effect.
  static std::shared_ptr<MessageManagerUC> createInstance(std::u16string const& name,
                                                          std::shared_ptr<AttributePolicyIntUC const> policy,
                                                          bool);
  // Null if there is none.
  static std::shared_ptr<MessageManagerUC> getInstance(std::u16string const& name);

  // A sink that exists already keeps its function.
  std::shared_ptr<MessageSinkUC> createOrGetSink(std::u16string const& name, MessageSinkUC::Function function,
                                                 bool& created);
  // There need not be such a sink.
  void removeSink(std::u16string const& name);

  // A record with the policy's defaults, which takes only the policy's names.
  MessageRecordUC getRecord() const { return blank_; }

  // Calls the sinks, in the order of their names, before it returns; what one throws passes on. Answers
  // whether any took the record. A sink that is created or removed meanwhile is not called.
  bool pushRecord(MessageRecordUC record) const;

 private:
  explicit MessageManagerUC(std::shared_ptr<AttributePolicyIntUC const> policy) : blank_(std::move(policy)) {}

  MessageRecordUC blank_;
  std::map<std::u16string, std::shared_ptr<MessageSinkUC>> sinks_;
};

}  // namespace tsmsgmgr::message_manager
