/*
 * Sets up the sink manager and decides who receives the records. There are two sinks with opposite
 * origin filters, one for the command line, made with the single TesselOutput, and one for the
 * viewer, made when a receiver is set. Logs are listeners attached to the receivers behind these
 * sinks. The static functions reach the shared state through instance, whose first call creates
 * the manager that setUIReceiverImpl later looks up.
 */
#include "diagrouting/output.hpp"

#include "catalogs/diagrammsgs/viewer.hpp"
#include "diagrouting/attributes.hpp"
#include "diagrouting/interception.hpp"
#include "diagrouting/log_writer.hpp"
#include "diagrouting/permanent.hpp"
#include "diagrouting/stage_handler.hpp"
#include "foundation/errors/raise.hpp"
#include "platform/engine/feature.hpp"
#include "platform/engine/msgmanager/manager.hpp"

namespace diagrouting::intf {
namespace {

using interception::MVInterceptor;
using interception::SinkProcType;

constexpr char16_t kCommandLineSink[] = u"CommandLineSink";
constexpr char16_t kViewerSink[] = u"DefaultSink";

}  // namespace

TesselOutput::TesselOutput() : commandLine_(std::make_shared<utils::CommandLineMessageProcessor>()) {
  // commandLine_ must be set by now, because init wraps it in the sink. Nothing called from here
  // may use instance, whose static is still being initialised.
  init();
}

void TesselOutput::init() {
  auto const manager = MessageManagerUC::createInstance(
      getManagerName(), std::make_shared<TesselMessagingAttribPolicy>(), false);
  bool created = false;
  manager
      ->createOrGetSink(kCommandLineSink, utils::MVSinkProc(SinkProcType::CommandLine, commandLine_), created)
      ->setFilter(MessageOriginFilter(false));
}

TesselOutput& TesselOutput::instance() {
  static TesselOutput output;
  return output;
}

std::u16string const& TesselOutput::getManagerName() {
  // Permanent storage keeps the name usable even after ordinary statics are destroyed.
  static auto const& name = permanent<std::u16string>(u"MainManager");
  return name;
}

void TesselOutput::registerProcessor(std::shared_ptr<processing::Processor> const& processor) {
  processing::ProcessorManager::registerProcessor(processor);
}

bool TesselOutput::setUIReceiver(std::shared_ptr<MVInterceptor> const& receiver) {
  return instance().setUIReceiverImpl(receiver);
}

bool TesselOutput::setUIReceiverImpl(std::shared_ptr<MVInterceptor> const& receiver) {
  // Null is turned away before anything is touched, so the earlier viewer stays.
  if (!receiver) return false;
  auto const manager = MessageManagerUC::getInstance(getManagerName());
  // The old sink has to go first: createOrGetSink would otherwise return it, still bound to the
  // earlier receiver, and created would be false.
  manager->removeSink(kViewerSink);
  bool created = false;
  auto const sink =
      manager->createOrGetSink(kViewerSink, utils::MVSinkProc(SinkProcType::UI, receiver), created);
  if (created) {
    sink->setFilter(MessageOriginFilter(true));
    uiReceiver_ = receiver;
  }
  return created;
}

// The result is a list of its own with owning pointers, so a receiver that changes the viewer
// while being called disturbs neither the caller's loop nor the lifetime of those in it.
std::vector<std::shared_ptr<MVInterceptor>> TesselOutput::receivers() const {
  if (uiReceiver_) return {uiReceiver_, commandLine_};
  return {commandLine_};
}

void TesselOutput::startLogging(std::u16string const& fileName, bool utf8) {
  TesselOutput& output = instance();
  // The check comes before the writer is made, so a log already running is not opened twice.
  if (output.logWriters_.contains(fileName)) qxErrMsgId(Tessel::TSMsgViewer::ACTIVE_LOG_FILE(fileName));
  auto const writer = std::make_shared<utils::LogWriter>(fileName, utf8);
  // The map holds the lasting reference to the writer, as receivers keep only weak ones. It is
  // filled before the writer is registered.
  output.logWriters_.emplace(fileName, writer);
  for (auto const& receiver : output.receivers()) receiver->registerListener(writer);
}

void TesselOutput::stopLogging(std::u16string const& fileName) {
  // Erasing the entry is what ends the log: once the writer is destroyed, each receiver drops its
  // expired pointer at the next record it intercepts.
  if (instance().logWriters_.erase(fileName) == 0)
    qxErrMsgId(Tessel::TSMsgViewer::INACTIVE_LOG_FILE(fileName));
}

void TesselOutput::internalCloseModel(std::u16string const& modelName) {
  if (!TSFEAT_MessageViewer->isOn()) return;
  // The stages are closed before the receivers hear of the model's end.
  impl::StageHandler::closeStageHierarchy(modelName);
  for (auto const& receiver : instance().receivers()) receiver->closeModel(modelName);
}

void TesselOutput::internalModelRename(std::u16string const& oldName, std::u16string const& newName) {
  if (!TSFEAT_MessageViewer->isOn()) return;
  impl::StageHandler::closeStageHierarchy(oldName);
  for (auto const& receiver : instance().receivers()) receiver->modelRename(oldName, newName);
}

void TesselOutput::registerCLTestListener(utils::CommandLineMessageProcessor::TestListener listener) {
  instance().commandLine_->registerCLTestListener(std::move(listener));
}

void TesselOutput::setCLTestListenerStatus(bool on) { instance().commandLine_->setTestListenerStatus(on); }

}  // namespace diagrouting::intf
