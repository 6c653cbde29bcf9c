/*
 * Turns raised errors and warnings into plain strings that tests can compare. Errors are caught
 * around an action, whereas warnings arrive through a sink that is installed for the lifetime of a
 * capture.
 */
#include "tests/support/errors.hpp"

#include <boost/variant/get.hpp>

#include "foundation/errors/message_id.hpp"
#include "platform/foundation/i18n.hpp"
#include "platform/foundation/message_texts.hpp"

namespace test {
namespace {

std::string argumentText(resource_core::BaseMsgID::Slot const& slot) {
  if (auto const* number = boost::get<long long>(&slot)) return std::to_string(*number);
  if (auto const* narrow = boost::get<std::string>(&slot)) return *narrow;
  // The pointer form of get above answers null for another type; this reference form throws if the
  // slot holds none of the three.
  return fl::i18n::to_string(boost::get<std::u16string>(slot));
}

Message messageOf(resource_core::BaseMsgID const& id) {
  Message message{resource_core::identifierText(id), fl::i18n::to_string(resource_core::messageText(id)), {}};
  for (auto const& slot : id.args) message.arguments.push_back(argumentText(slot));
  return message;
}

}  // namespace

Message errorOf(std::function<void()> const& action) {
  try {
    action();
    return {"no error", "", {}};
  } catch (fl::except::IMsgIDException const& error) {
    return {error.GetID(), error.what(), messageOf(error.GetBaseMsgIDObj()).arguments};
  } catch (fl::except::IUserException const& error) {
    return {error.GetID(), error.what(), {}};
  }
}

// The sink holds this object's address, so the destructor must put the previous sink back before
// the list of warnings goes away.
WarningCapture::WarningCapture()
    : previous_(matrix::setWarningSink([this](auto const& id) { warnings_.push_back(messageOf(id)); })) {}

WarningCapture::~WarningCapture() { matrix::setWarningSink(std::move(previous_)); }

std::vector<std::string> WarningCapture::ids() const {
  std::vector<std::string> result;
  for (Message const& warning : warnings_) result.push_back(warning.id);
  return result;
}

}  // namespace test
