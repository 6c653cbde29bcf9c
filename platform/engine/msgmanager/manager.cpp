#include "platform/engine/msgmanager/manager.hpp"

#include <algorithm>
#include <vector>

namespace tsmsgmgr::message_manager {
namespace {

using Managers = std::map<std::u16string, std::shared_ptr<MessageManagerUC>>;

// Never destroyed: the code of a sink or a policy may be gone by the time the process ends.
Managers& managers() {
  static auto* const instance = new Managers;
  return *instance;
}

}  // namespace

bool MessageSinkUC::offer(MessageRecordDataUC const& record) const {
  if (filter_ && !filter_(record)) return false;
  function_(record);
  return true;
}

std::shared_ptr<MessageManagerUC> MessageManagerUC::createInstance(
    std::u16string const& name, std::shared_ptr<AttributePolicyIntUC const> policy, bool) {
  auto& manager = managers()[name];
  if (!manager) manager.reset(new MessageManagerUC(std::move(policy)));
  return manager;
}

std::shared_ptr<MessageManagerUC> MessageManagerUC::getInstance(std::u16string const& name) {
  auto const found = managers().find(name);
  return found == managers().end() ? nullptr : found->second;
}

std::shared_ptr<MessageSinkUC> MessageManagerUC::createOrGetSink(std::u16string const& name,
                                                                 MessageSinkUC::Function function,
                                                                 bool& created) {
  auto const [entry, inserted] = sinks_.emplace(name, std::make_shared<MessageSinkUC>(std::move(function)));
  created = inserted;
  return entry->second;
}

void MessageManagerUC::removeSink(std::u16string const& name) { sinks_.erase(name); }

bool MessageManagerUC::pushRecord(MessageRecordUC record) const {
  MessageRecordDataUC const data(std::move(record));

  // A sink may remove itself or any other while it runs.
  std::vector<std::shared_ptr<MessageSinkUC>> present;
  present.reserve(sinks_.size());
  for (auto const& [name, sink] : sinks_) present.push_back(sink);

  bool taken = false;
  for (auto const& sink : present) {
    bool const kept = std::ranges::any_of(sinks_, [&](auto const& entry) { return entry.second == sink; });
    if (kept && sink->offer(data)) taken = true;
  }
  return taken;
}

}  // namespace tsmsgmgr::message_manager
