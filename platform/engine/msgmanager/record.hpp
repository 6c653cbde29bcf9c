// The message manager's records: sets of named values of any copyable type.
//
// A value is read as exactly the type that it was stored as. A read answers false, and leaves `out` alone, if
// the name is absent or its value has another type. The classes that end in UC take UTF-16 names.

#pragma once

#include <boost/log/attributes/attribute_set.hpp>
#include <boost/log/attributes/constant.hpp>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/foundation/i18n.hpp"

namespace tsmsgmgr::message_manager {

// The narrow name that a wide one is stored under.
VX_EXPORT boost::log::attribute_name storedName(std::wstring_view name);

template <class Char>
class VX_EXPORT MessageRecordData {
 public:
  template <class T>
  bool getValue(std::basic_string_view<Char> name, T& out) const {
    auto const found = attributes_.find(storedName(name));
    if (found == attributes_.end()) return false;
    auto const value = boost::log::attribute_cast<boost::log::attributes::constant<T>>(found->second);
    if (!value) return false;
    out = value.get();
    return true;
  }

 protected:
  boost::log::attribute_set attributes_;
};

template <class Char>
class VX_EXPORT MessageRecord : public MessageRecordData<Char> {
 public:
  // Replaces an earlier value of that name. Every name is accepted.
  template <class T>
  bool setAttrVal(std::basic_string_view<Char> name, T value) {
    this->attributes_[storedName(name)] = boost::log::attributes::constant<T>(std::move(value));
    return true;
  }

  template <class T>
  bool getAttrVal(std::basic_string_view<Char> name, T& out) const {
    return this->getValue(name, out);
  }
};

class MessageRecordUC;

// Which names a manager's records may have, and what they start with.
class VX_EXPORT AttributePolicyIntUC {
 public:
  virtual ~AttributePolicyIntUC();
  virtual bool isValidAttribute(std::u16string_view name) const = 0;
  virtual std::shared_ptr<MessageRecordUC> getDefaultAttribList() const = 0;
};

// A record that is being built.
class VX_EXPORT MessageRecordUC {
 public:
  // Empty, and without a policy.
  MessageRecordUC() = default;
  // Starts with the policy's defaults.
  explicit MessageRecordUC(std::shared_ptr<AttributePolicyIntUC const> policy);

  // Answers false, and stores nothing, if the policy refuses the name.
  template <class T>
  bool setAttrVal(std::u16string_view name, T value) {
    if (policy_ && !policy_->isValidAttribute(name)) return false;
    return record_.setAttrVal(fl::i18n::to_wstring(name), std::move(value));
  }

  template <class T>
  bool getAttrVal(std::u16string_view name, T& out) const {
    return record_.getAttrVal(fl::i18n::to_wstring(name), out);
  }

 private:
  friend class MessageRecordDataUC;

  MessageRecord<wchar_t> record_;
  std::shared_ptr<AttributePolicyIntUC const> policy_;
};

// A finished record, as filters and sinks see it. It may be copied and kept.
class VX_EXPORT MessageRecordDataUC {
 public:
  explicit MessageRecordDataUC(MessageRecordUC record) : data_(std::move(record.record_)) {}

  template <class T>
  bool getValue(std::u16string_view name, T& out) const {
    return data_.getValue(fl::i18n::to_wstring(name), out);
  }

  template <class T>
  T valueOr(std::u16string_view name, T otherwise = {}) const {
    getValue(name, otherwise);
    return otherwise;
  }

 private:
  MessageRecordData<wchar_t> data_;
};

}  // namespace tsmsgmgr::message_manager
