// Turns a source and its options into Clang's settings.

#pragma once

#include <memory>

#include "platform/frontend/kernel/translate.hpp"

namespace clang {
class CompilerInvocation;
class DiagnosticConsumer;
}  // namespace clang

namespace cxxfe::kernel {

// The result borrows a source text. It is null if Clang cannot be set up, and `diagnostics` is told why.
std::unique_ptr<clang::CompilerInvocation> makeInvocation(Source source, mi::FrontEndOptions const& options,
                                                          clang::DiagnosticConsumer& diagnostics);

}  // namespace cxxfe::kernel
