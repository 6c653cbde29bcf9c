// The settings of the IR's sanity checks, and the report of the violations that they have found.

#pragma once

#include <cstdint>
#include <set>

#include "platform/codegen/xform/service.hpp"

namespace CG {

class VX_EXPORT SanityCheckService final : public DebugService {
 public:
  enum class OutputType : std::int32_t { kNone = 0, kSummary = 1, kDetailsToFile = 2, kDetailsToVexor = 3 };
  enum class FoundWhen { kBefore, kAfter };
  enum class Severity { kWarning, kError };

  struct ReportRow {
    std::string testpoint;
    std::string transform;
    FoundWhen foundWhen = FoundWhen::kBefore;
    std::string checkId;
    Severity severity = Severity::kWarning;
    std::string message;
    std::int32_t numFailingNodes = 0;
  };

  SanityCheckService(bool before, bool after, OutputType type)
      : DebugService("sanity_check", before, after), outputType_(type) {}

  // The names of a row's fields, in lower case.
  static std::set<std::string> const& validFields();
  static std::string foundWhenToString(FoundWhen when);
  static std::string severityToString(Severity severity);

  OutputType outputType() const { return outputType_; }
  void setOutputType(OutputType type) { outputType_ = type; }
  std::int32_t warningThreshold() const { return warningThreshold_; }
  void setWarningThreshold(std::int32_t threshold) { warningThreshold_ = threshold; }
  std::int32_t errorThreshold() const { return errorThreshold_; }
  void setErrorThreshold(std::int32_t threshold) { errorThreshold_ = threshold; }
  std::vector<std::string> const& selectDetails() const { return details_; }
  void setSelectDetails(std::vector<std::string> fields) { details_ = std::move(fields); }
  std::string const& lineFilter() const { return lineFilter_; }
  void setLineFilter(std::string filter) { lineFilter_ = std::move(filter); }
  bool assertOnRecordViolation() const { return asserts_; }
  void setAssertOnRecordViolation(bool on) { asserts_ = on; }

  // Appends the row and, if so set, fails an assertion with its message.
  void recordViolation(ReportRow row);
  std::vector<ReportRow> const& getDetailedReport() const { return report_; }
  void clearDetailedReport() { report_.clear(); }

 private:
  OutputType outputType_;
  std::int32_t warningThreshold_ = 0;
  std::int32_t errorThreshold_ = 0;
  std::vector<std::string> details_;
  std::string lineFilter_;
  bool asserts_ = false;
  std::vector<ReportRow> report_;
};

struct VX_EXPORT ChkIdUniquenessVerifier {
  // The words of the file "cgir_check_ids.txt" in the installation root, in their order; none without it.
  static std::vector<std::string> allCheckIds(std::string const& root);
};

}  // namespace CG
