// The controllers of pretty printing and of stack-trace tags.

#pragma once

#include "irdebug/debug/debug_service.hpp"
#include "platform/codegen/ir/printing.hpp"
#include "platform/codegen/xform/pretty_print.hpp"

namespace irdebug::debug {

// All its settings are the process's.
class StackTraces final : public vcos::factory::Wrappable {
 public:
  static constexpr char kClassName[] = "internal.cgir.StackTraces";

  bool tagNodes() const { return CG::StackTraceTagHandler::handlesNodes(); }
  void setTagNodes(bool on) { CG::StackTraceTagHandler::setHandlesNodes(on); }
  bool tagConsts() const { return CG::StackTraceTagHandler::handlesConsts(); }
  void setTagConsts(bool on) { CG::StackTraceTagHandler::setHandlesConsts(on); }
  bool tagVars() const { return CG::StackTraceTagHandler::handlesVars(); }
  void setTagVars(bool on) { CG::StackTraceTagHandler::setHandlesVars(on); }
  bool tagTypes() const { return CG::StackTraceTagHandler::handlesTypes(); }
  void setTagTypes(bool on) { CG::StackTraceTagHandler::setHandlesTypes(on); }
  bool trackDerivedNodes() const { return CG::StackTraceTag::trackDerivedNodes(); }
  void setTrackDerivedNodes(bool on) { CG::StackTraceTag::setTrackDerivedNodes(on); }
};

class PrettyPrinterMI final : public DebugServiceMI {
 public:
  static constexpr char kClassName[] = "internal.cgir.PrettyPrinter";

  VX_EXPORT static CG::PrettyPrintService& serviceSingleton();
  PrettyPrinterMI() : DebugServiceMI(serviceSingleton()) {}

  std::string hello() const { return "(-: hello :-)"; }
  StackTraces* stackTraces() { return &stackTraces_; }

  std::string outputFormat() const;
  void setOutputFormat(std::string const& name);
  bool printRoundingOverflow() const { return CG::PrettyPrinter::doPrintMathRoundingOverflow(); }
  void setPrintRoundingOverflow(bool on) { CG::PrettyPrinter::setDoPrintMathRoundingOverflow(on); }
  bool sanityChecking() const { return CG::PrettyPrinter::doSanityCheck(); }
  void setSanityChecking(bool on) { CG::PrettyPrinter::setDoSanityCheck(on); }
  bool varNameDisambiguation() const { return serviceSingleton().varNameDisambiguation(); }
  void setVarNameDisambiguation(bool on) { serviceSingleton().setVarNameDisambiguation(on); }
  bool gaplessNumbering() const { return serviceSingleton().gaplessNumbering(); }
  void setGaplessNumbering(bool on) { serviceSingleton().setGaplessNumbering(on); }

 private:
  StackTraces stackTraces_;
};

}  // namespace irdebug::debug
