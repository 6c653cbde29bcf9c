#include "platform/codegen/ir/printing.hpp"

namespace CG {

bool PrettyPrinter::printMathRoundingOverflow_ = false;
bool PrettyPrinter::sanityCheck_ = false;

bool StackTraceTagHandler::nodes_ = false;
bool StackTraceTagHandler::consts_ = false;
bool StackTraceTagHandler::vars_ = false;
bool StackTraceTagHandler::types_ = false;

bool StackTraceTag::trackDerivedNodes_ = false;

}  // namespace CG
