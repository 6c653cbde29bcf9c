// A host with windows, a captured console and a viewer that keeps its records.

#pragma once

#include <gmock/gmock.h>

#include <functional>

#include "diagrouting/attributes.hpp"
#include "diagrouting/context.hpp"
#include "diagrouting/output.hpp"
#include "diagrouting/stage.hpp"
#include "platform/engine/feature.hpp"
#include "platform/runtime/embedder.hpp"
#include "tests/support/console.hpp"
#include "tests/support/errors.hpp"

namespace diagrouting::intf {

using Lines = std::vector<std::string>;

inline std::string text(MessageRecordDataUC const& record, std::u16string_view name) {
  return fl::i18n::to_string(record.valueOr<std::u16string>(name));
}

// Keeps each record whole and as one line of text. A record with a StageState gives "+model/stage"
// if that is not zero and "-model/stage" if it is; one without falls back to -1 and gives its
// message.
struct Recorder : interception::MVInterceptor {
  void processMessage(MessageRecordDataUC const& record) override {
    records.push_back(record);
    int const state = record.valueOr(u"StageState", -1);
    std::string const stage = text(record, u"ModelName") + "/" + text(record, u"Stage");
    lines.push_back(state < 0 ? text(record, u"Message") : (state ? "+" : "-") + stage);
    // Runs after the record and its line are stored, so a reaction that throws or sends another
    // message does not lose them.
    if (reaction) reaction();
  }
  void closeModel(std::u16string const& name) override {
    lines.push_back("close " + fl::i18n::to_string(name));
  }
  void modelRename(std::u16string const& from, std::u16string const& to) override {
    lines.push_back(fl::i18n::to_string(from + u" is " + to));
  }
  // Empties the lines, so that the next call returns just what came since; the records stay.
  Lines take() { return std::exchange(lines, {}); }

  std::vector<MessageRecordDataUC> records;
  Lines lines;
  std::function<void()> reaction;
};

struct Routing : testing::Test {
  // Members are initialized before this body runs, so the viewer exists by now. Each test has its
  // own fixture and so sets a fresh viewer.
  Routing() {
    runtime::setJavaAvailable(true);
    TesselOutput::setUIReceiver(viewer);
  }

  static void enterUI() { MessagingContext::enterContext(u"m", true, u"", u""); }
  static bool say(std::u16string const& message) { return TesselOutput::info(message, u"").dispatch(); }
  // Can serve as a Recorder's reaction, to make the viewer fail.
  [[noreturn]] static void refuse() { throw std::runtime_error("refused"); }

  test::ConsoleCapture console;
  std::shared_ptr<Recorder> viewer = std::make_shared<Recorder>();
};

}  // namespace diagrouting::intf
