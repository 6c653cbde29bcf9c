// The process-wide settings of the IR's printer and of its stack-trace tags. They are only stored; all are
// false at first.

#pragma once

#include "platform/foundation/export.hpp"

namespace CG {

class VX_EXPORT PrettyPrinter {
 public:
  static bool doPrintMathRoundingOverflow() { return printMathRoundingOverflow_; }
  static void setDoPrintMathRoundingOverflow(bool on) { printMathRoundingOverflow_ = on; }
  static bool doSanityCheck() { return sanityCheck_; }
  static void setDoSanityCheck(bool on) { sanityCheck_ = on; }

 private:
  static bool printMathRoundingOverflow_;
  static bool sanityCheck_;
};

// Which kinds of entity are tagged with the stack trace of their making.
class VX_EXPORT StackTraceTagHandler {
 public:
  static bool handlesNodes() { return nodes_; }
  static void setHandlesNodes(bool on) { nodes_ = on; }
  static bool handlesConsts() { return consts_; }
  static void setHandlesConsts(bool on) { consts_ = on; }
  static bool handlesVars() { return vars_; }
  static void setHandlesVars(bool on) { vars_ = on; }
  static bool handlesTypes() { return types_; }
  static void setHandlesTypes(bool on) { types_ = on; }

 private:
  static bool nodes_;
  static bool consts_;
  static bool vars_;
  static bool types_;
};

class VX_EXPORT StackTraceTag {
 public:
  static bool trackDerivedNodes() { return trackDerivedNodes_; }
  static void setTrackDerivedNodes(bool on) { trackDerivedNodes_ = on; }

 private:
  static bool trackDerivedNodes_;
};

}  // namespace CG
