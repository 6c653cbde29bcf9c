// The controller of the process's debug log.

#pragma once

#include "platform/codegen/xform/service.hpp"
#include "platform/objects/binding.hpp"

namespace irdebug::debug {

class DebugLogger final : public vcos::factory::Wrappable {
 public:
  static constexpr char kClassName[] = "internal.cgir.DebugLogger";

  std::string logDirectory() const { return debugLogInstance().logDirectory(); }
  void setLogDirectory(std::string const& directory) { debugLogInstance().setLogDirectory(directory); }
  std::string mode() const;
  bool usePIDInName() const { return debugLogInstance().usePIDInName(); }
  void setUsePIDInName(bool on) { debugLogInstance().setUsePIDInName(on); }

  std::string logFilePath(std::string const& stem, std::string const& extension) const {
    return debugLogInstance().logFilePath(stem, extension);
  }
  void resetCounter() { CG::DebugLog::resetCounter(); }

 private:
  CG::DebugLog& debugLogInstance() const { return CG::DefaultServices::debugServices().debugLog(); }
};

}  // namespace irdebug::debug
