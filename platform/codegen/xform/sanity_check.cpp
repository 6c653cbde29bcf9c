#include "platform/codegen/xform/sanity_check.hpp"

#include <fstream>
#include <iterator>

#include "platform/codegen/ir/assertion.hpp"

namespace CG {

std::set<std::string> const& SanityCheckService::validFields() {
  static std::set<std::string> const fields{"checkid",  "foundwhen", "message",  "numfailingnodes",
                                            "severity", "testpoint", "transform"};
  return fields;
}

std::string SanityCheckService::foundWhenToString(FoundWhen when) {
  return when == FoundWhen::kBefore ? "before" : "after";
}

std::string SanityCheckService::severityToString(Severity severity) {
  return severity == Severity::kWarning ? "warning" : "error";
}

void SanityCheckService::recordViolation(ReportRow row) {
  report_.push_back(std::move(row));
  if (asserts_) client_assertion_failed("xform/sanity_check", __LINE__, report_.back().message.c_str());
}

std::vector<std::string> ChkIdUniquenessVerifier::allCheckIds(std::string const& root) {
  std::ifstream file(root + "/cgir_check_ids.txt");
  return {std::istream_iterator<std::string>(file), {}};
}

}  // namespace CG
