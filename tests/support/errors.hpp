// Expecting errors and warnings.

#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/arrays/errors.hpp"

// Expects the statement to raise a host error with that identifier.
#define EXPECT_ERROR_ID(statement, identifier) \
  EXPECT_EQ(::test::errorOf([&] { statement; }).id, identifier) << "from " #statement

namespace test {

// A copy of an error or a warning, which may outlive the library that raised it.
struct Message {
  std::string id;
  std::string text;
  std::vector<std::string> arguments;  // of a catalogue identifier: numbers in decimal, texts as UTF-8
};

// The host error that the action raises. If it raises none, the identifier is "no error".
Message errorOf(std::function<void()> const& action);

// Collects the warnings of qxWarningMsgId for as long as it lives.
class WarningCapture {
 public:
  WarningCapture();
  ~WarningCapture();
  WarningCapture(WarningCapture const&) = delete;
  WarningCapture& operator=(WarningCapture const&) = delete;

  std::vector<Message> const& warnings() const { return warnings_; }
  std::vector<std::string> ids() const;

 private:
  std::vector<Message> warnings_;
  matrix::WarningSink previous_;
};

}  // namespace test
