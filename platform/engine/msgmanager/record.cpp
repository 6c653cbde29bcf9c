#include "platform/engine/msgmanager/record.hpp"

#include <string>

namespace tsmsgmgr::message_manager {

// Nobody sees the stored names, so all that matters is that different names stay different.
boost::log::attribute_name storedName(std::wstring_view name) {
  std::string narrow;
  for (wchar_t const c : name) {
    if (c > 0 && c < 0x80 && c != L'&') {
      narrow += static_cast<char>(c);
    } else {
      narrow += '&' + std::to_string(c) + ';';
    }
  }
  return narrow;
}

AttributePolicyIntUC::~AttributePolicyIntUC() = default;

MessageRecordUC::MessageRecordUC(std::shared_ptr<AttributePolicyIntUC const> policy)
    : policy_(std::move(policy)) {
  if (auto const defaults = policy_ ? policy_->getDefaultAttribList() : nullptr) record_ = defaults->record_;
}

}  // namespace tsmsgmgr::message_manager
