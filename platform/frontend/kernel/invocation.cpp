// Clang's driver, which finds the system's headers, sees fixed arguments only. What the caller gave goes
// straight into the settings, so that no name can be taken for an argument.

#include "platform/frontend/kernel/invocation.hpp"

#include <clang/Frontend/CompilerInvocation.h>
#include <clang/Frontend/Utils.h>
#include <clang/Lex/HeaderSearchOptions.h>
#include <clang/Lex/PreprocessorOptions.h>
#include <llvm/Support/Path.h>

namespace cxxfe::kernel {
namespace {

bool isCxx(Source source, mi::Language language) {
  if (language != mi::Language::kByFileName) return language == mi::Language::kCxx;
  static constexpr llvm::StringLiteral kExtensions[] = {".C", ".cc", ".cpp", ".cxx", ".c++",
                                                        ".H", ".hh", ".hpp", ".hxx", ".h++"};
  return source.isFileName &&
         llvm::is_contained(kExtensions, llvm::sys::path::extension(source.fileNameOrText));
}

std::unique_ptr<clang::CompilerInvocation> defaultInvocation(bool cxx,
                                                             clang::DiagnosticConsumer& diagnostics) {
  char const* const arguments[] = {VX_CLANG_DRIVER,
                                   "-resource-dir",
                                   VX_CLANG_RESOURCES,
                                   cxx ? "-xc++" : "-xc",
                                   cxx ? "-std=gnu++17" : "-std=gnu17",
                                   "-"};
  return clang::createInvocationFromCommandLine(
      arguments, llvm::makeIntrusiveRefCnt<clang::DiagnosticsEngine>(
                     new clang::DiagnosticIDs, new clang::DiagnosticOptions, &diagnostics, false));
}

void setInput(clang::FrontendOptions& frontend, Source source) {
  clang::FrontendInputFile& input = frontend.Inputs.front();
  std::string const& given = source.fileNameOrText;
  if (source.isFileName) {
    input = {given == "-" ? "./-" : given, input.getKind()};  // "-" would be the standard input
  } else {
    input = {llvm::MemoryBufferRef(given, "<text>"), input.getKind()};
  }
}

// The caller's folders are searched before the system's.
void prependPaths(clang::HeaderSearchOptions& search, std::vector<fl::ustring> const& paths,
                  clang::frontend::IncludeDirGroup group) {
  auto place = search.UserEntries.begin();
  for (fl::ustring const& path : paths) {
    place = 1 + search.UserEntries.emplace(place, fl::i18n::to_string(path), group, /*isFramework=*/false,
                                           /*ignoreSysRoot=*/true);
  }
}

void setWarnings(clang::DiagnosticOptions& diagnostics, mi::FrontEndOptions const& options) {
  if (options.allWarnings) diagnostics.Warnings = {"all", "extra"};
  for (std::string const& group : options.ignoredWarnings) diagnostics.Warnings.push_back("no-" + group);
}

}  // namespace

std::unique_ptr<clang::CompilerInvocation> makeInvocation(Source source, mi::FrontEndOptions const& options,
                                                          clang::DiagnosticConsumer& diagnostics) {
  auto invocation = defaultInvocation(isCxx(source, options.language), diagnostics);
  if (!invocation) return nullptr;

  setInput(invocation->getFrontendOpts(), source);
  prependPaths(invocation->getHeaderSearchOpts(), options.systemIncludePaths, clang::frontend::System);
  prependPaths(invocation->getHeaderSearchOpts(), options.includePaths, clang::frontend::Angled);
  // A text has no folder of its own to find "quoted" headers in.
  if (!source.isFileName) prependPaths(invocation->getHeaderSearchOpts(), {u"."}, clang::frontend::Quoted);
  setWarnings(invocation->getDiagnosticOpts(), options);

  clang::PreprocessorOptions& preprocessor = invocation->getPreprocessorOpts();
  preprocessor.Macros.clear();  // the driver's would pass for the caller's
  for (std::string const& define : options.defines) preprocessor.addMacroDef(define);

  // The process lives on: nothing may be left to its exit, and no pragma may end it.
  invocation->getFrontendOpts().DisableFree = false;
  preprocessor.DisablePragmaDebugCrash = true;
  return invocation;
}

}  // namespace cxxfe::kernel
