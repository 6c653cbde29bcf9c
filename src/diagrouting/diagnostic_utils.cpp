#include "diagrouting/diagnostic_utils.hpp"

#include "diagrouting/cause_struct.hpp"
#include "diagrouting/permanent.hpp"
#include "platform/foundation/command_window.hpp"

namespace diagrouting::utils {
namespace {

std::vector<double> handlesOf(qxArray const* objects) {
  if (!objects || !qxIsCell(objects)) return {};
  std::vector<double> handles;
  for (qxSize i = 0; i < qxGetNumberOfElements(objects); ++i) {
    qxArray const* const object = qxGetCell(objects, i);
    if (!object || !qxIsDouble(object) || qxIsEmpty(object)) return {};
    handles.push_back(qxGetScalar(object));
  }
  return handles;
}

}  // namespace

std::u16string const& Defines::NAGCTLR_AS_CALLER() {
  static auto const& text = permanent<std::u16string>(u"NAGCTLR_AS_CALLER");
  return text;
}

std::string const Defines::MULTIPLE_ERROR_WRAPPER_ID = "Vexor:VException:MultipleErrors";

void DVUtils::dispatchToSafeConsole(std::u16string const& text) {
  services::io::VXPushDefaultSink const pastTaps(false);
  services::io::uerr console;
  console << text << std::endl;
}

matrix::unique_array DVUtils::createCellArrayFromDoubleVector(std::vector<double> const& values) {
  if (values.empty()) return nullptr;
  matrix::unique_array cells = matrix::adopt(qxCreateCellMatrix(values.size(), 1));
  for (qxSize i = 0; i < values.size(); ++i) qxSetCell(cells.get(), i, qxCreateDoubleScalar(values[i]));
  return cells;
}

tssv::DiagnosticPtr formDiagnostic(std::u16string const& messageId, std::u16string const& message,
                                   qxArray const* objects, bool skipObjects) {
  std::vector<double> const handles = handlesOf(skipObjects ? nullptr : objects);
  return tssv::DiagnosticPtr(tssvCreateDiagnosticFromIdAndMsg(
      handles.data(), static_cast<int>(handles.size()), fl::i18n::to_string(messageId), message));
}

void addCauses(tssvDiagnosticImpl* diagnostic, qxArray const* causes, bool skipObjects) {
  if (!causes) return;
  for (qxSize i = 0; i < qxGetNumberOfElements(causes); ++i) {
    impl::CauseReader const fields(causes, i);
    auto cause = formDiagnostic(fields.messageId(), fields.message(), fields.objects(), skipObjects);
    addCauses(cause.get(), fields.causes(), skipObjects);
    tssvAddCauseToLastDiagnosticItem(diagnostic, cause.release());
  }
}

tssv::DiagnosticPtr DVUtils::formDiagnostic(std::u16string const& messageId, std::u16string const& message,
                                            SharedQxArrPtr const& causes, SharedQxArrPtr const& objects,
                                            bool skipObjects) {
  tssv::DiagnosticPtr diagnostic = utils::formDiagnostic(messageId, message, objects.get(), skipObjects);
  addCauses(diagnostic.get(), causes.get(), skipObjects);
  return diagnostic;
}

matrix::unique_array createCauseHierarchy(tssvDiagnosticImpl const* diagnostic) {
  int const count = tssvGetNumItemsInDiagnostic(diagnostic);
  if (count == 0) return nullptr;
  matrix::unique_array hierarchy = impl::createCauseStruct(count);
  for (int i = 0; i < count; ++i) {
    impl::writeCause(
        hierarchy.get(), i,
        {.message = matrix::create(tssvGetMessageFromDiagnosticItem(diagnostic, i)),
         .messageId = matrix::text(tssvGetIdentifierFromDiagnosticItem(diagnostic, i)),
         .objects = DVUtils::createCellArrayFromDoubleVector(tssvGetHandlesFromDiagnosticItem(diagnostic, i)),
         .causes = createCauseHierarchy(tssvGetCauseFromDiagnosticItem(diagnostic, i))});
  }
  return hierarchy;
}

void GeneralUtils::splitDiagnostic(tssvDiagnosticImpl const* diagnostic,
                                   std::vector<std::u16string>& messages,
                                   std::vector<std::u16string>& messageIds,
                                   std::vector<std::vector<double>>& handles,
                                   std::vector<SharedQxArrPtr>& causes) {
  for (int i = 0; i < tssvGetNumItemsInDiagnostic(diagnostic); ++i) {
    messages.emplace_back(tssvGetMessageFromDiagnosticItem(diagnostic, i));
    messageIds.push_back(fl::i18n::to_ustring(tssvGetIdentifierFromDiagnosticItem(diagnostic, i)));
    causes.emplace_back(createCauseHierarchy(tssvGetCauseFromDiagnosticItem(diagnostic, i)));
    handles.push_back(tssvGetHandlesFromDiagnosticItem(diagnostic, i));
  }
}

}  // namespace diagrouting::utils
