// The controller of the sanity checks, and the violations that it hands out.

#pragma once

#include <memory>
#include <optional>

#include "irdebug/debug/debug_service.hpp"
#include "platform/codegen/ir/features.hpp"
#include "platform/codegen/xform/sanity_check.hpp"

namespace irdebug::debug {

// A copy of one row of the report, so it outlives a change of the report. One that a user constructs has
// none.
class SanityViolationMI final : public vcos::factory::Wrappable {
 public:
  using Service = CG::SanityCheckService;
  static constexpr char kClassName[] = "internal.cgir.SanityViolation";

  SanityViolationMI() = default;
  explicit SanityViolationMI(Service::ReportRow const& row) : row_(row) {}

  std::string testpoint() const { return row_ ? row_->testpoint : kEmpty; }
  std::string transform() const { return row_ ? row_->transform : kEmpty; }
  std::string foundWhen() const { return row_ ? Service::foundWhenToString(row_->foundWhen) : kEmpty; }
  std::string checkId() const { return row_ ? row_->checkId : kEmpty; }
  std::string severity() const { return row_ ? Service::severityToString(row_->severity) : kEmpty; }
  std::string message() const { return row_ ? row_->message : kEmpty; }
  std::int32_t numFailingNodes() const { return row_ ? row_->numFailingNodes : 0; }

 private:
  static constexpr char kEmpty[] = "empty";

  std::optional<Service::ReportRow> row_;
};

class SanityCheckerMI final : public DebugServiceMI {
 public:
  static constexpr char kClassName[] = "internal.cgir.SanityChecker";

  VX_EXPORT static CG::SanityCheckService& serviceSingleton();
  SanityCheckerMI() : DebugServiceMI(serviceSingleton()) {}

  std::string hello() const { return "^_^ hello ^_^"; }

  std::string outputType() const;
  void setOutputType(std::string const& name);
  std::int32_t warningThreshold() const { return serviceSingleton().warningThreshold(); }
  void setWarningThreshold(std::int32_t threshold) { serviceSingleton().setWarningThreshold(threshold); }
  std::int32_t errorThreshold() const { return serviceSingleton().errorThreshold(); }
  void setErrorThreshold(std::int32_t threshold) { serviceSingleton().setErrorThreshold(threshold); }
  bool inDataOutDataChecking() const { return TSFEAT_CGIRCompactionCheckInDataAgainstOutData->isOn(); }
  void setInDataOutDataChecking(bool on) { TSFEAT_CGIRCompactionCheckInDataAgainstOutData->setValue(on); }
  // The names are checked in lower case, and stored as they are given.
  std::vector<std::string> selectDetails() const { return serviceSingleton().selectDetails(); }
  void setSelectDetails(std::vector<std::string> const& fields);
  std::string lineFilter() const { return serviceSingleton().lineFilter(); }
  void setLineFilter(std::string const& filter) { serviceSingleton().setLineFilter(filter); }
  bool assertOnRecordViolation() const { return serviceSingleton().assertOnRecordViolation(); }
  void setAssertOnRecordViolation(bool on) { serviceSingleton().setAssertOnRecordViolation(on); }

  std::vector<std::unique_ptr<SanityViolationMI>> violations() const;
  void clearViolations() { serviceSingleton().clearDetailedReport(); }
  std::vector<std::string> allCheckIds() const;
};

}  // namespace irdebug::debug
