// Builds a model in two stages, with a viewer, a log and a tap on the console. The link fails on purpose, to
// show where an error and its causes go.

#include <cstdio>
#include <fstream>
#include <iostream>

#include "diagrouting/attributes.hpp"
#include "diagrouting/output.hpp"
#include "diagrouting/redirection.hpp"
#include "diagrouting/stage.hpp"
#include "platform/runtime/embedder.hpp"

using namespace diagrouting::intf;

// Prints each record it is given on one line. The presence of StageState, not its value, tells a
// stage's start or stop from an ordinary message.
struct Viewer : diagrouting::interception::MVInterceptor {
  void processMessage(diagrouting::MessageRecordDataUC const& record) override {
    auto const text = [&](auto name) { return fl::i18n::to_string(record.valueOr<std::u16string>(name)); };
    int state = 0;
    bool const isStage = record.getValue(u"StageState", state);
    std::cout << "viewer [" << text(u"Stage") << "] "
              << (!isStage ? text(u"Message")
                  : state  ? "starts"
                           : "stops")
              << '\n';
  }
  void closeModel(std::u16string const&) override {}
  void modelRename(std::u16string const&, std::u16string const&) override {}
};

int main() {
  // Removes the log of an earlier run, so that the listing at the end can show only this one.
  std::remove("build.log");
  std::cout << "The link stage fails on purpose, to show where an error and its causes go.\n";
  runtime::setJavaAvailable(true);
  // Set before the first stage is built, so that the viewer is in place for its start.
  TesselOutput::setUIReceiver(std::make_shared<Viewer>());
  TesselOutput::startLogging(u"build.log", true);
  {
    // The block sets how long the stages and the tap live. At its end they are destroyed in
    // reverse order: link, tap, build.
    MVStage const build(u"Build", u"plant", true);
    StreamMessagingRedirector const tap(false);
    utPrintf("Compiling 12 blocks.\n");

    MVStage const link(u"Link", u"plant", true);
    // The chain runs from the failed link to the missing block to the library not found. Only the
    // outermost error is dispatched, and it carries its causes along.
    auto cause = TesselOutput::error(u"A block is missing.", u"plant:missingBlock");
    cause.causes(TesselOutput::error(u"Its library was not found.", u"plant:noLibrary"));
    TesselOutput::error(u"The model did not link.", u"plant:link").causes(cause).dispatch();
  }
  TesselOutput::info(u"Outside a stage, this goes to the command line.", u"").dispatch();
  // Logging stops before the file is read back below.
  TesselOutput::stopLogging(u"build.log");
  std::cout << "\nbuild.log:\n" << std::ifstream("build.log").rdbuf();
}
