/*
 * Gives the names of engine stages, pushes the records of their start and stop, and taps the
 * console's two streams. An open tap is a StreamTap held in one of two process-wide pointers: its
 * constructor pushes a sink onto the stream and its destructor pops it. Whether a tap is open is
 * read from the pointer alone, so opening and closing go through openTap and closeTap.
 */
#include "diagrouting/messaging_util.hpp"

#include <array>
#include <memory>
#include <optional>

#include "catalogs/diagrammsgs/viewer.hpp"
#include "diagrouting/context.hpp"
#include "diagrouting/permanent.hpp"
#include "diagrouting/stage_record.hpp"
#include "diagrouting/stream_buffer.hpp"
#include "platform/arrays/matrix.hpp"
#include "platform/engine/text.hpp"
#include "platform/runtime/xfn.hpp"

namespace diagrouting::intf {
namespace {

using services::io::VXStream;

constexpr int kEventsPerStage = 3;

// The default object has two empty texts and serves as the answer for events without a stage.
struct StageTexts {
  StageTexts() = default;
  StageTexts(resource_core::BaseMsgID const& id)
      : name(tssvGetMessageFromMessageIDAsUString(id, true)), key(getFullCatalogKey(id)) {}

  std::u16string name;
  std::u16string key;
};

StageTexts const& textsOf(TesselMessagingUtil::Event event) {
  using Keys = Tessel::TSMsgViewer;
  using Table = std::array<StageTexts, 5>;
  // The order must follow that of the Event groups, since the index is computed from the event's
  // number. The texts are looked up on the first call and kept from then on, so the references
  // that getStageName returns stay valid.
  static auto const& stages = permanent<Table>(
      Table{Keys::Simulation_Stage_Name(), Keys::Subsys_Build_Stage_Name(), Keys::Build_Stage_Name(),
            Keys::Model_Load_Stage_Name(), Keys::Update_Diagram_Stage_Name()});
  static auto const& none = permanent<StageTexts>();

  int const value = static_cast<int>(event);
  // The lower bound matters because division rounds towards zero: for 0, (0 - 1) / 3 is 0 and
  // would name the simulation stage. With five stages the upper bound is 15; SubsystemBuildEnd is
  // 6, and (6 - 1) / 3 gives index 1.
  if (value < 1 || value > kEventsPerStage * std::ssize(stages)) return none;
  return stages[(value - 1) / kEventsPerStage];
}

bool askForWindowingLayer() {
  matrix::unique_array const feature = matrix::adopt(qxCreateString("awt"));
  qxArray const* const input = feature.get();
  qxArray* output = nullptr;
  xfnCallVexor(1, &output, 1, &input, "usejava");
  // The result belongs to us after the call, and adopting it sees to its release. A call that
  // leaves no output counts as a no.
  matrix::unique_array const answer = matrix::adopt(output);
  return answer && qxGetScalar(answer.get()) != 0;
}

// Keeps a MessageViewerSink on top of a console stream.
class StreamTap {
 public:
  explicit StreamTap(bool isError) : stream_(isError ? VXStream::VXErr() : VXStream::VXOut()) {
    stream_.push(std::make_shared<tsmsgmgr::diagrouting::MessageViewerSink>(
        std::make_shared<utils::MsgMgrUStreamBuffer>(isError)));
  }
  // pop takes off whatever is on top, so anything pushed onto the stream after this tap must be
  // gone by now.
  ~StreamTap() { stream_.pop(); }
  // A copy would pop the stream a second time.
  StreamTap(StreamTap const&) = delete;
  StreamTap& operator=(StreamTap const&) = delete;

  void flush() { stream_.flush(); }

 private:
  VXStream& stream_;
};

std::unique_ptr<StreamTap> s_errorStreamIntercepter;
std::unique_ptr<StreamTap> s_normalStreamIntercepter;

void openTap(std::unique_ptr<StreamTap>& holder, bool isError) {
  if (!holder) holder = std::make_unique<StreamTap>(isError);
}

void closeTap(std::unique_ptr<StreamTap>& holder) {
  // The holder is emptied before the flush, so the tap already counts as closed while its last
  // lines are delivered. The sink itself comes off only afterwards, when the local pointer is
  // destroyed at the end of this statement.
  if (auto const tap = std::move(holder)) tap->flush();
}

}  // namespace

std::u16string getFullCatalogKey(resource_core::BaseMsgID const& id) {
  return fl::i18n::to_ustring(resource_core::identifierText(id));
}

std::u16string const& TesselMessagingUtil::getStageName(Event event, bool asKey) {
  StageTexts const& texts = textsOf(event);
  return asKey ? texts.key : texts.name;
}

bool TesselMessagingUtil::startStage(std::u16string const& stageName, std::u16string const&,
                                     std::u16string const& stageId) {
  return impl::pushStageRecord(impl::StageState::Start, stageName, stageId, MessagingContext::modelName(),
                               MessagingContext::isInUIMode());
}

bool TesselMessagingUtil::stopStage(std::u16string const& stageName, std::u16string const&,
                                    std::u16string const& stageId) {
  return impl::pushStageRecord(impl::StageState::Stop, stageName, stageId, MessagingContext::modelName(),
                               MessagingContext::isInUIMode());
}

bool TesselMessagingUtil::isJVMActive() {
  // Not initialised by the call: the interpreter may report something, and so come back here.
  static std::optional<bool> answer;
  // A call that comes back here meanwhile finds no answer yet and asks for itself. Entering a
  // static's initialiser again from within it would be undefined behaviour.
  if (!answer) answer = askForWindowingLayer();
  return *answer;
}

void TesselMessagingUtil::beginTappingVXStreamError() { openTap(s_errorStreamIntercepter, true); }
void TesselMessagingUtil::endTappingVXStreamError() { closeTap(s_errorStreamIntercepter); }
bool TesselMessagingUtil::isTappingVXStreamError() { return s_errorStreamIntercepter != nullptr; }

void TesselMessagingUtil::beginTappingVXStreamInfo() { openTap(s_normalStreamIntercepter, false); }
void TesselMessagingUtil::endTappingVXStreamInfo() { closeTap(s_normalStreamIntercepter); }
bool TesselMessagingUtil::isTappingVXStreamInfo() { return s_normalStreamIntercepter != nullptr; }

}  // namespace diagrouting::intf
