// How a diagnostic is held. Only libts_services includes this.

#pragma once

#include <map>
#include <utility>

#include "platform/engine/diagnostic.hpp"

namespace tssv {
struct DiagnosticItem;
}

// A plain value; copies are deep.
struct tssvDiagnosticImpl {
  std::vector<tssv::DiagnosticItem> items;
};

namespace tssv {

struct DiagnosticItem {
  std::string id;
  std::u16string message;
  std::vector<double> handles = {};
  tssvDiagnosticImpl cause = {};
  Stack stack = {};
  std::map<std::u16string, MetaData> metaData = {};
};

// The contents of a diagnostic, or of null, which is then discarded.
inline tssvDiagnosticImpl takeOver(tssvDiagnosticImpl*& diagnostic) {
  DiagnosticPtr const owner(std::exchange(diagnostic, nullptr));
  return owner ? std::move(*owner) : tssvDiagnosticImpl();
}

}  // namespace tssv
