// Information records into a log that is flushed after each, on one thread.

#include <boost/log/attributes/constant.hpp>
#include <boost/log/attributes/value_extraction.hpp>
#include <boost/log/core/core.hpp>
#include <boost/log/sinks/sync_frontend.hpp>
#include <boost/log/sinks/text_file_backend.hpp>

#include "diagrouting/output.hpp"
#include "diagrouting/stage.hpp"
#include "platform/runtime/embedder.hpp"
#include "tests/support/benchmark.hpp"
#include "tests/support/files.hpp"

namespace {

namespace logging = boost::log;
using namespace diagrouting::intf;

constexpr int kRecords = 50'000;
constexpr int kRuns = 3;
std::u16string const kMessage = u"The block plant/controller/gain has been compiled.";
std::u16string const kId = u"plant:compiled";

// Discards whatever it receives, so that showing the messages adds nothing to the time.
struct IdleViewer : diagrouting::interception::MVInterceptor {
  void processMessage(diagrouting::MessageRecordDataUC const&) override {}
  void closeModel(std::u16string const&) override {}
  void modelRename(std::u16string const&, std::u16string const&) override {}
};

double timeRouting(std::string const& file) {
  runtime::setJavaAvailable(true);
  TesselOutput::setUIReceiver(std::make_shared<IdleViewer>());
  TesselOutput::startLogging(fl::i18n::to_ustring(file), true);
  // Named so that it lives through the timed runs. Its name and model are the ones that the peer's
  // attributes repeat.
  MVStage const stage(u"Build", u"plant", true);
  return bench::bestOf(kRuns, [] {
    for (int i = 0; i < kRecords; ++i) TesselOutput::info(kMessage, kId).dispatch();
  });
}

logging::attribute_set peerAttributes() {
  logging::attribute_set attributes;
  // Takes the value by copy, which drops the const of kMessage and kId. The attribute's type is
  // then plain std::u16string, the type that the formatter asks for.
  auto const add = [&](char const* name, auto value) {
    attributes.insert(name, logging::attributes::make_constant(std::move(value)));
  };
  add("Severity", 1);
  add("UIMode", true);
  add("Message", kMessage);
  add("MessageId", kId);
  add("Stage", std::u16string(u"Build"));
  add("ModelName", std::u16string(u"plant"));
  for (auto name : {"StageId", "Component", "Category"}) add(name, std::u16string());
  add("Objects", diagrouting::utils::SharedQxArrPtr());
  add("Callbacks", std::make_shared<DVCallbackList>());
  return attributes;
}

double timePeer(std::string const& file) {
  auto const sink = boost::make_shared<logging::sinks::synchronous_sink<logging::sinks::text_file_backend>>(
      logging::keywords::file_name = file, logging::keywords::auto_flush = true);
  // Only the message reaches the file, though a record carries eleven attributes. extract_or_throw
  // throws if Message is absent or has another type.
  sink->set_formatter([](logging::record_view const& record, logging::formatting_ostream& line) {
    line << fl::i18n::to_string(logging::extract_or_throw<std::u16string>("Message", record));
  });
  auto const core = logging::core::get();
  core->add_sink(sink);
  double const time = bench::bestOf(kRuns, [&] {
    // The attributes are built anew for every record, inside the timed part, so their cost counts
    // towards the peer's time.
    for (int i = 0; i < kRecords; ++i) core->push_record(core->open_record(peerAttributes()));
  });
  // The logging core is global and shares ownership of the sink. Once it lets go, the sink dies
  // with this function and its file is closed before main reads it.
  core->remove_sink(sink);
  return time;
}

}  // namespace

int main() {
  test::TempFolder const folder;
  double const ours = timeRouting(folder / "ours.log");
  double const peer = timePeer(folder / "peer.log");
  bench::require(test::readFile(folder / "ours.log") == test::readFile(folder / "peer.log"),
                 "the logs agree");
  bench::report("diagrouting",
                {"50,000 records into a log, 1 thread", "Boost.Log file sink, 1 thread", ours, peer});
}
