#include "diagrouting/diagnostic_items.hpp"

#include "diagrouting/diagnostic_utils.hpp"

namespace diagrouting::intf {
namespace {

using utils::MVMessageDataList;

// One item of a diagnostic.
struct Source {
  std::u16string message() const { return tssvGetMessageFromDiagnosticItem(diagnostic, index); }

  std::u16string messageId() const {
    return fl::i18n::to_ustring(tssvGetIdentifierFromDiagnosticItem(diagnostic, index));
  }

  std::vector<double> const& handles() const { return tssvGetHandlesFromDiagnosticItem(diagnostic, index); }

  utils::MVMessageStack stack() const {
    auto entries = std::make_shared<tssv::Stack>();
    tssvPopulateMStackFromDiagnostic(*entries, diagnostic, index);
    return utils::MVMessageStack(std::move(entries));
  }

  MVMessageDataList causes() const {
    MVMessageDataList items;
    createCauseHierarchy(items, tssvGetCauseFromDiagnosticItem(diagnostic, index));
    return items;
  }

  tssvDiagnosticImpl const* diagnostic;
  int index;
};

std::shared_ptr<utils::MVMessageData> makeItem(Source const& source) {
  utils::SharedQxArrPtr objects(utils::DVUtils::createCellArrayFromDoubleVector(source.handles()));
  auto item =
      std::make_shared<utils::MVMessageData>(source.message(), source.messageId(), std::move(objects));
  item->setStack(source.stack());
  for (auto& cause : source.causes()) item->addCause(std::move(cause));
  return item;
}

std::vector<Source> reportedSources(tssvDiagnosticImpl const* diagnostic) {
  int const count = tssvGetNumItemsInDiagnostic(diagnostic);
  std::vector<Source> sources;
  if (count > 0 &&
      tssvGetIdentifierFromDiagnosticItem(diagnostic, 0) == utils::Defines::MULTIPLE_ERROR_WRAPPER_ID) {
    tssvDiagnosticImpl const* const wrapped = tssvGetCauseFromDiagnosticItem(diagnostic, 0);
    for (int i = 0; i < tssvGetNumItemsInDiagnostic(wrapped); ++i) sources.push_back({wrapped, i});
  }
  bool const unwrapped = !sources.empty();
  for (int i = unwrapped ? 1 : 0; i < count; ++i) sources.push_back({diagnostic, i});
  return sources;
}

}  // namespace

void createCauseHierarchy(MVMessageDataList& items, tssvDiagnosticImpl const* diagnostic) {
  for (int i = 0; i < tssvGetNumItemsInDiagnostic(diagnostic); ++i)
    items.push_back(makeItem({diagnostic, i}));
}

void splitDiagnostic(tssvDiagnosticImpl const* diagnostic, std::vector<std::u16string>& messages,
                     std::vector<std::u16string>& messageIds, std::vector<std::vector<double>>& handles,
                     std::vector<utils::MVMessageStack>& stacks, std::vector<MVMessageDataList>& causes) {
  for (Source const& source : reportedSources(diagnostic)) {
    messages.push_back(source.message());
    messageIds.push_back(source.messageId());
    stacks.push_back(source.stack());
    causes.push_back(source.causes());
    handles.push_back(source.handles());
  }
}

MVMessageDataList reportedItems(tssvDiagnosticImpl const* diagnostic) {
  MVMessageDataList items;
  for (Source const& source : reportedSources(diagnostic)) items.push_back(makeItem(source));
  return items;
}

}  // namespace diagrouting::intf
