/*
 * Runs Clang over one source and fills the IL and the message list. The work happens on a separate
 * thread with a large stack while the caller waits, so the arguments can be shared by reference.
 * Within a run, the recorder is attached after the source file is begun and before it is
 * processed, and the declarations are lowered before it is ended. A failed step returns early,
 * leaving whatever was reported until then.
 */
#include "platform/frontend/kernel/translate.hpp"

#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/FrontendActions.h>
#include <llvm/ADT/ScopeExit.h>
#include <llvm/Support/thread.h>

#include <future>

#include "platform/frontend/kernel/declarations.hpp"
#include "platform/frontend/kernel/invocation.hpp"
#include "platform/frontend/kernel/sources.hpp"

namespace cxxfe::kernel {
namespace {

using mi::Message;

// Clang recurses once for each operator of a long expression or declarator. Only what it uses is ever mapped.
constexpr unsigned kParserStackBytes = 1u << 30;

class MessageCollector : public clang::DiagnosticConsumer {
 public:
  explicit MessageCollector(mi::MessageList& messages) : messages_(messages) {}

  void HandleDiagnostic(clang::DiagnosticsEngine::Level level, clang::Diagnostic const& diagnostic) override {
    Message& message = messages_.emplace_back();
    // Fatal errors rank above errors and are reported as such; notes and remarks both become
    // remarks.
    message.kind = level >= clang::DiagnosticsEngine::Error     ? Message::Kind::kError
                   : level == clang::DiagnosticsEngine::Warning ? Message::Kind::kWarning
                                                                : Message::Kind::kRemark;
    llvm::SmallString<128> text;
    diagnostic.FormatDiagnostic(text);
    message.text = text.str();

    // The text is already stored, so a message without a location, such as one about the settings,
    // is kept without a place.
    if (!diagnostic.hasSourceManager()) return;
    clang::PresumedLoc const place = physicalPlace(diagnostic.getSourceManager(), diagnostic.getLocation());
    if (place.isInvalid()) return;
    message.file = place.getFilename();
    message.line = place.getLine();
    message.column = place.getColumn();
  }

 private:
  mi::MessageList& messages_;
};

std::unique_ptr<clang::FrontendAction> makeAction(mi::FrontEndOptions const& options) {
  if (options.dependenciesOnly) return std::make_unique<clang::PreprocessOnlyAction>();
  return std::make_unique<clang::SyntaxOnlyAction>();
}

void runClang(Source source, mi::FrontEndOptions const& options, an_il_header& il,
              mi::MessageList& messages) {
  // The compiler only borrows the collector, which is declared first so that it is destroyed last.
  MessageCollector collector(messages);
  auto invocation = makeInvocation(source, options, collector);
  if (!invocation) return;

  clang::CompilerInstance compiler;
  compiler.setInvocation(std::move(invocation));
  compiler.createDiagnostics(&collector, /*ShouldOwnClient=*/false);
  if (!compiler.createTarget()) return;

  auto const action = makeAction(options);
  if (!action->BeginSourceFile(compiler, compiler.getFrontendOpts().Inputs.front())) return;
  // This is set up only after a successful begin, and fires before the compiler is destroyed.
  auto const endSourceFile = llvm::make_scope_exit([&] { action->EndSourceFile(); });

  // The preprocessor does not exist before the source file is begun, and the entry into the main
  // file would be missed once execution starts.
  Sources const& sources = recordSources(compiler.getPreprocessor(), options.keepComments, il);
  if (llvm::Error error = action->Execute()) messages.emplace_back().text = llvm::toString(std::move(error));
  // A run that only preprocesses builds no syntax tree, so there is nothing to lower. The tree and
  // the recorder are still alive here because the source file ends on leaving the function.
  if (compiler.hasASTContext()) lowerFileScope(compiler.getASTContext(), sources, il);
}

}  // namespace

void translate(Source source, mi::FrontEndOptions const& options, an_il_header& il,
               mi::MessageList& messages) {
  // The system would cut such a name short and reach another file.
  if (source.isFileName && source.fileNameOrText.find('\0') != std::string::npos) {
    messages.emplace_back().text = "a file name cannot contain a null character";
    return;
  }
  // The task catches an exception on the worker thread and get rethrows it to the caller; one that
  // escaped the thread itself would end the process.
  std::packaged_task<void()> task([&] { runClang(source, options, il, messages); });
  llvm::thread(llvm::Optional<unsigned>(kParserStackBytes), [&] { task(); }).join();
  task.get_future().get();
}

}  // namespace cxxfe::kernel
